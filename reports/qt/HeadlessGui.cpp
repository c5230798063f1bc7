#include "reports/qt/HeadlessGui.h"

#include <QGuiApplication>

#include <cstdio>

namespace tv {

namespace {

// Qt's own chatter would mix with the messages a command-line program prints on stderr: debug and
// info messages are dropped, and so is the warning about a missing runtime folder, which an
// offscreen application does not use.
void FilterMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("QStandardPaths: "))
        return;
    std::fprintf(stderr, "Qt: %s\n", message.toLocal8Bit().constData());
}

int argumentCount = 1;
char programName[] = "tallyvest";
char* arguments[] = {programName, nullptr};
} // namespace

CHeadlessGui::CHeadlessGui()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_previousHandler = qInstallMessageHandler(FilterMessages);
    m_application = std::make_unique<QGuiApplication>(argumentCount, arguments);
}

CHeadlessGui::~CHeadlessGui()
{
    if (m_application) {
        m_application.reset();
        qInstallMessageHandler(m_previousHandler);
    }
}

} // namespace tv
