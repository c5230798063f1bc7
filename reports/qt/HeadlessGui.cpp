#include "reports/qt/HeadlessGui.h"

#include <QGuiApplication>

namespace tv {

namespace {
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
    m_application = std::make_unique<QGuiApplication>(argumentCount, arguments);
}

CHeadlessGui::~CHeadlessGui() = default;

} // namespace tv
