#include "tests/update/UpdateFixture.h"

#include "engine/CRVManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace tv::test {

QString PackagePath()
{
    return QStringLiteral(TALLYVEST_PACKAGE);
}

QByteArray PackageBytes()
{
    QFile file(PackagePath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

CUpdateFixture::CUpdateFixture(int pauseMs) : m_oldTmpdir(qgetenv("TMPDIR"))
{
    timing.pauseMs = pauseMs;
    timing.shortPauseMs = 5;
    timing.transferTimeoutMs = 5000;
    timing.packageTimeoutMs = 30000;
    update::SetTiming(&timing);
    update::SetUpdateProxy(std::nullopt);
    qputenv("TMPDIR", m_temp.path().toLocal8Bit());

    tables.WriteRange(OldFirst, OldLast);
    tables.WriteEmptySeries();
    tables.Write("crvx_mm.txt", TableLine(764, 717, 20.00, 3.10, 3.00, 770) + "\n" +
                                    TableLine(767, 717, 21.00, 3.20, 3.00, 770) + "\n");
    tables.Reload();
    PriceMM();
}

CUpdateFixture::~CUpdateFixture()
{
    update::SetTiming(nullptr);
    update::SetUpdateServer(QString());
    update::SetUpdateProxy(std::nullopt);
    if (m_oldTmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmpdir);
}

double CUpdateFixture::PriceMM()
{
    double issuePrice = 0, value = 0, interest = 0, rate = -1, yield = -1, ytd = 0;
    CCRVManager::Instance().Price("MM", 717, 100, 767, issuePrice, value, interest, rate, yield, ytd, 0, -1);
    return value;
}

QString CUpdateFixture::ProgramFolder() const
{
    return QString::fromStdString(tables.directory().string());
}

bool CUpdateFixture::TempFolderEmpty() const
{
    return QDir(m_temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace tv::test
