// The automatic update against a real HTTP server on the loopback address: the dialog, its
// worker, the package it downloads and starts, and the tables the program prices from afterwards.
#include "controls/Contrast.h"
#include "tests/support/ModalWatch.h"
#include "tests/update/LoopbackServer.h"
#include "tests/update/UpdateFixture.h"

#include "update/AutoUpdateDialog.h"
#include "update/FtpThread.h"
#include "update/ProxyCredentialsDialog.h"
#include "update/RedemptionValuesDialog.h"
#include "update/UpdateSettings.h"

#include "engine/CRVManager.h"
#include "engine/Series.h"
#include "tables/Manifest.h"
#include "tables/Signature.h"
#include "tables/TablesFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using tv::CCRVManager;
using tv::SeriesId;
using tv::test::CLoopbackServer;
using tv::test::CUpdateFixture;
using tv::update::CAutoUpdateDialog;
using tv::update::CFtpThread;
using Answer = CLoopbackServer::Answer;

Q_DECLARE_METATYPE(CLoopbackServer::Answer)

namespace {

const QString noConnectionText = "Unable to connect to website.";

// What the proxy-credentials dialog is answered with when it comes up.
enum class ProxyReply { None, Credentials, GiveUp };

const QStringList DirectTasks{
    "",
    "Opening Internet connection...",
    "Connecting to website...",
    "Gathering required information...",
    "Creating local file...",
    "Gathering required information...",
    "Downloading update file...",
    "Download complete, preparing to update the Tallyvest...",
    "Expanding values update file...",
    "Unloading old redemption values...",
    "Update Complete!",
};

// One run of the dialog as the user saw it.
struct Run {
    int result = -1;
    QStringList tasks;
    QStringList percents;
    int credentialDialogs = 0;
    int barValueWhenDownloaded = -1;
    int barMaximumWhenDownloaded = -1;
    bool buttonEnabledAtEnd = false;
};

// Runs the dialog until the worker has ended and presses its button then ("Close" or "Cancel"),
// unless `onTask` ends it earlier. Waits for the worker to be gone before returning.
Run RunDialog(ProxyReply proxyReply = ProxyReply::None,
              const std::function<void(CAutoUpdateDialog&, const QString&)>& onTask = {})
{
    Run run;
    CAutoUpdateDialog dialog;
    auto* button = dialog.findChild<QPushButton*>("button");
    auto* bar = dialog.findChild<QProgressBar*>("progressBar");
    QObject::connect(&dialog, &CAutoUpdateDialog::TaskTextChanged, [&](const QString& text) {
        run.tasks << text;
        if (text.startsWith("Download complete")) {
            run.barValueWhenDownloaded = bar->value();
            run.barMaximumWhenDownloaded = bar->maximum();
        }
        if (onTask)
            onTask(dialog, text);
    });
    QObject::connect(&dialog, &CAutoUpdateDialog::PercentTextChanged,
                     [&](const QString& text) { run.percents << text; });
    // Everything the worker sent has arrived when it ends; the button is ready by then.
    QObject::connect(&dialog, &CAutoUpdateDialog::WorkerEnded, [&] {
        run.buttonEnabledAtEnd = button->isEnabled();
        button->click();
    });
    // The proxy-credentials dialog is answered once it is up.
    tv::test::CWindowWatch credentials(tv::test::OfType<tv::update::CProxyCredentialsDialog>(), [&](QWidget& window) {
        auto& dialog = static_cast<QDialog&>(window);
        ++run.credentialDialogs;
        if (proxyReply == ProxyReply::Credentials) {
            dialog.findChild<QLineEdit*>("userName")->setText("tester");
            dialog.findChild<QLineEdit*>("password")->setText("secret");
            dialog.accept();
        } else {
            dialog.reject();
        }
    });
    run.result = dialog.exec();
    if (!tv::test::WaitUntil([] { return CFtpThread::RunningCount() == 0; }))
        QTest::qFail("the update worker never ended", __FILE__, __LINE__);
    return run;
}

QString LastDownloadPercent(const QStringList& percents)
{
    QString last;
    for (const QString& text : percents)
        if (text.startsWith("Download ") && text != "Download 100% complete." && text != "Download Failed.")
            last = text;
    return last;
}

bool ScriptWasRun(const CUpdateFixture& fixture)
{
    return QFile::exists(QDir(fixture.ProgramFolder()).filePath(CLoopbackServer::ScriptMark)) ||
           QFile::exists(QDir(fixture.TempFolder()).filePath(CLoopbackServer::ScriptMark));
}

} // namespace

class AutoUpdateTest : public QObject {
    Q_OBJECT

private slots:
    void packageUrl_data();
    void packageUrl();
    void update_data();
    void update();
    void failure_data();
    void failure();
    void refused_data();
    void refused();
    void oversizedPackage();
    void downloadLimit_data();
    void downloadLimit();
    void slowDownload_data();
    void slowDownload();
    void cancel_data();
    void cancel();
    void cancelHungPackage();
    void keys_data();
    void keys();
    void redemptionValuesAfterAutomaticUpdate_data();
    void redemptionValuesAfterAutomaticUpdate();

private:
    CLoopbackServer m_server{tv::test::PackageBytes(), tv::test::PackageSignature()};
};

void AutoUpdateTest::packageUrl_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("url"); // empty: refused
    QTest::newRow("host") << "updates.example.org"
                          << "http://updates.example.org/indiv/tools/tvxcrv.exe";
    QTest::newRow("host and port") << "127.0.0.1:8080"
                                   << "http://127.0.0.1:8080/indiv/tools/tvxcrv.exe";
    QTest::newRow("surrounding blanks") << " host.example "
                                        << "http://host.example/indiv/tools/tvxcrv.exe";
    QTest::newRow("port zero") << "host:0"
                               << "";
    QTest::newRow("port too large") << "host:65536"
                                    << "";
    QTest::newRow("with a path") << "host/other"
                                 << "";
    QTest::newRow("with a user") << "user@host"
                                 << "";
    QTest::newRow("with a scheme") << "http://host"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
}

void AutoUpdateTest::packageUrl()
{
    QFETCH(QString, setting);
    QFETCH(QString, url);
    const QUrl made = tv::update::PackageUrl(setting);
    QCOMPARE(made.isValid() ? made.toString() : QString(), url);
}

void AutoUpdateTest::update_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("throughProxy");
    QTest::newRow("direct") << Answer::Package << false;
    QTest::newRow("slow body") << Answer::Slow << false;
    QTest::newRow("proxy that wants credentials") << Answer::ProxyAuth << true;
}

void AutoUpdateTest::update()
{
    QFETCH(Answer, answer);
    QFETCH(bool, throughProxy);
    CUpdateFixture fixture;
    m_server.SetAnswer(answer);
    const qsizetype requestsBefore = m_server.requests().size();
    if (throughProxy) {
        tv::update::SetUpdateServer("updates.tallyvest.example");
        tv::update::SetUpdateProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", m_server.port()));
    } else {
        tv::update::SetUpdateServer(m_server.address());
    }

    const Run run = RunDialog(ProxyReply::Credentials);

    QCOMPARE(run.result, int(QDialog::Accepted));
    QStringList expectedTasks = DirectTasks;
    if (throughProxy) {
        // The proxy's request for credentials is one more pass that gathers information.
        expectedTasks.insert(3, "Gathering required information...");
        QCOMPARE(run.credentialDialogs, 1);
    }
    QCOMPARE(run.tasks, expectedTasks);
    const qint64 size = tv::test::PackageBytes().size();
    QCOMPARE(run.percents.constFirst(), "0% completed");
    QCOMPARE(LastDownloadPercent(run.percents), QString("Download %1% complete.").arg(size * 100 / 275000));
    QCOMPARE(run.percents.mid(run.percents.size() - 4), QStringList({"Download 100% complete.", "Update 33% complete.",
                                                                     "Update 66% complete.", "Update 100% complete."}));

    // What went over the wire.
    const QList<CLoopbackServer::Request> requests = m_server.requests().mid(requestsBefore);
    // The package, then its signature beside it (the proxy asks for credentials once).
    QCOMPARE(requests.size(), throughProxy ? 3 : 2);
    const CLoopbackServer::Request& package = requests.at(requests.size() - 2);
    QVERIFY2(package.target.endsWith("/indiv/tools/tvxcrv.exe"), package.target);
    QVERIFY2(requests.constLast().target.endsWith("/indiv/tools/tvxcrv.exe.sig"), requests.constLast().target);
    for (const CLoopbackServer::Request& request : {package, requests.constLast()}) {
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.headers.value("user-agent"), "Tallyvest");
        if (throughProxy)
            QCOMPARE(request.headers.value("proxy-authorization"), CLoopbackServer::ProxyCredentials());
    }
    if (throughProxy)
        QVERIFY(!requests.constFirst().headers.contains("proxy-authorization"));

    // The package wrote new tables, the old ones were unloaded, and the next pricing reads the new files.
    QVERIFY(!CCRVManager::Instance().IsLoaded(SeriesId::MM));
    CCRVManager::Instance().LoadPeriods();
    QCOMPARE(CCRVManager::Instance().GetFirstMonth(), 609); // 01/1992
    QCOMPARE(CCRVManager::Instance().GetLastMonth(), 1028); // 12/2026
    const double value = CUpdateFixture::PriceMM();
    QVERIFY2(value > 0 && value != CUpdateFixture::OldValue, qPrintable(QString::number(value)));
    QVERIFY(fixture.tables.prompt.shown().empty());
    QVERIFY(fixture.TempFolderEmpty());
    // The set went beside the program with a record of where it came from.
    QCOMPARE(CCRVManager::Directory(),
             tv::tables::SetInUse(std::filesystem::path(fixture.ProgramFolder().toStdString()) / "tables"));
    const std::optional<tv::tables::Manifest> manifest = tv::tables::ReadManifest(CCRVManager::Directory());
    QVERIFY(manifest);
    QVERIFY2(manifest->source.starts_with("server http://"), manifest->source.c_str());
    QCOMPARE(manifest->keyId, tv::tables::KeyId(tv::tables::TrustedKeys().back().key));
    QVERIFY(manifest->sample);
    QCOMPARE(manifest->sha256.size(), size_t(7));
}

void AutoUpdateTest::failure_data()
{
    QTest::addColumn<QString>("server"); // "loopback" for the test server
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("throughProxy");
    QTest::addColumn<QString>("task");
    const QString noConnection = "Unable to connect to website.";
    QTest::newRow("not found") << "loopback" << Answer::NotFound << false << noConnection;
    QTest::newRow("server error") << "loopback" << Answer::ServerError << false << noConnection;
    QTest::newRow("proxy credentials given up") << "loopback" << Answer::ProxyAuth << true << noConnection;
    QTest::newRow("nobody listening") << "127.0.0.1:1" << Answer::Package << false << noConnection;
    QTest::newRow("malformed server setting") << "127.0.0.1/x" << Answer::Package << false << noConnection;
    QTest::newRow("sent to another server") << "loopback" << Answer::Elsewhere << false
                                            << noConnection + " (127.0.0.1: HTTP status 302: sent to another server";
    QTest::newRow("sent round in a loop")
        << "loopback" << Answer::Loop << false << noConnection + " (127.0.0.1: HTTP status 302: sent on in a loop";
    QTest::newRow("no answer at all") << "loopback" << Answer::Silent << false << noConnection;
    QTest::newRow("body cut short") << "loopback" << Answer::Truncated << false
                                    << "Unable to read redemption values file.";
    QTest::newRow("endless body") << "loopback" << Answer::Endless << false
                                  << "Unable to read redemption values file. (The file is larger than 4 MiB.)";
}

void AutoUpdateTest::failure()
{
    QFETCH(QString, server);
    QFETCH(Answer, answer);
    QFETCH(bool, throughProxy);
    QFETCH(QString, task);
    CUpdateFixture fixture;
    // The case is about this timeout. The server never answers, so how long it is decides only
    // how long the case takes, never how it ends.
    if (answer == Answer::Silent)
        fixture.timing.transferTimeoutMs = 100;
    m_server.SetAnswer(answer);
    tv::update::SetUpdateServer(server == "loopback" ? m_server.address() : server);
    if (throughProxy) {
        tv::update::SetUpdateServer("updates.tallyvest.example");
        tv::update::SetUpdateProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", m_server.port()));
    }

    QString buttonText;
    bool buttonEnabled = false;
    const Run run = RunDialog(ProxyReply::GiveUp, [&](CAutoUpdateDialog& dialog, const QString&) {
        buttonText = dialog.findChild<QPushButton*>("button")->text();
        buttonEnabled = dialog.findChild<QPushButton*>("button")->isEnabled();
    });

    QCOMPARE(run.result, int(QDialog::Rejected));
    QVERIFY2(run.tasks.constLast().startsWith(task), qPrintable(run.tasks.constLast()));
    if (task.startsWith(noConnectionText))
        QVERIFY2(run.tasks.constLast().contains("Manual Update"), qPrintable(run.tasks.constLast()));
    QCOMPARE(run.percents.constLast(), "Download Failed.");
    QCOMPARE(buttonText, "Cancel");
    QVERIFY(buttonEnabled);
    QVERIFY(run.buttonEnabledAtEnd);
    QVERIFY(!QFile::exists(QDir(fixture.ProgramFolder()).filePath("tables")));
    if (throughProxy)
        QCOMPARE(run.credentialDialogs, 1);
    // Nothing was started: the error body never ran and the old tables stay in use.
    QVERIFY(!ScriptWasRun(fixture));
    QVERIFY(CCRVManager::Instance().IsLoaded(SeriesId::MM));
    QCOMPARE(CUpdateFixture::PriceMM(), CUpdateFixture::OldValue);
    QVERIFY(fixture.tables.prompt.shown().empty());
    QVERIFY(fixture.TempFolderEmpty());
}

void AutoUpdateTest::oversizedPackage()
{
    // Twice the expected size, and unsigned: the percentages run to 200, the bar stays full, and
    // the package is refused, with the reason in the message.
    CUpdateFixture fixture;
    CLoopbackServer server(QByteArray(2 * tv::update::ExpectedSize, '\0'), std::nullopt);
    tv::update::SetUpdateServer(server.address());

    const Run run = RunDialog();

    QCOMPARE(run.result, int(QDialog::Rejected));
    QCOMPARE(LastDownloadPercent(run.percents), "Download 200% complete.");
    QCOMPARE(run.barMaximumWhenDownloaded, tv::update::ExpectedSize);
    QCOMPARE(run.barValueWhenDownloaded, tv::update::ExpectedSize);
    QCOMPARE(run.tasks.mid(run.tasks.size() - 2),
             QStringList({"Expanding values update file...", "The redemption values could not be updated."}));
    QCOMPARE(run.percents.mid(run.percents.size() - 2), QStringList({"Update 33% complete.", "Update Failed."}));
    QCOMPARE(fixture.tables.prompt.shown().size(), size_t(1));
    QCOMPARE(fixture.tables.prompt.shown()[0].caption, "Update Failed");
    QCOMPARE(fixture.tables.prompt.shown()[0].text,
             "The redemption values could not be updated.\n\nThe update file has no signature. It was not started.");
    QCOMPARE(fixture.tables.prompt.shown()[0].style, tv::MsgStyle::Ok | tv::MsgStyle::IconStop);
    QVERIFY(CCRVManager::Instance().IsLoaded(SeriesId::MM));
    QCOMPARE(CUpdateFixture::PriceMM(), CUpdateFixture::OldValue);
}

void AutoUpdateTest::downloadLimit_data()
{
    // A body as long as the limit passes; one byte more is refused, also when it comes in one
    // block with no length announced.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("over"); // bytes beyond the limit
    QTest::newRow("announced, at the limit") << Answer::Package << 0;
    QTest::newRow("announced, one byte over") << Answer::Package << 1;
    QTest::newRow("not announced, at the limit") << Answer::Unannounced << 0;
    QTest::newRow("not announced, one byte over") << Answer::Unannounced << 1;
}

void AutoUpdateTest::downloadLimit()
{
    QFETCH(Answer, answer);
    QFETCH(int, over);
    constexpr int Limit = 1000;
    CUpdateFixture fixture;
    fixture.timing.packageLimit = Limit;
    CLoopbackServer server(QByteArray(Limit + over, 'x'), std::nullopt);
    server.SetAnswer(answer);
    tv::update::SetUpdateServer(server.address());

    const Run run = RunDialog();

    QCOMPARE(run.result, int(QDialog::Rejected));
    const QString tooLarge = "Unable to read redemption values file. (The file is larger than 1000 bytes.)";
    if (over > 0) {
        QCOMPARE(run.tasks.constLast(), tooLarge);
    } else {
        // Downloaded whole; it is then refused for want of a signature.
        QVERIFY2(run.tasks.contains("Download complete, preparing to update the Tallyvest..."),
                 qPrintable(run.tasks.join(" | ")));
        QCOMPARE(fixture.tables.prompt.shown().size(), size_t(1));
    }
    QVERIFY(fixture.TempFolderEmpty());
}

void AutoUpdateTest::slowDownload_data()
{
    // The server drips the package at 1,600 bytes/s; the bounds are shortened.
    QTest::addColumn<qint64>("minimumRate");
    QTest::addColumn<int>("spanMs");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<QString>("reason");
    QTest::newRow("slower than the minimum rate")
        << qint64(4096) << 200 << tv::test::WaitBoundMs << "The download was slower than 4 KiB/s over 200 ms.";
    QTest::newRow("past the deadline") << qint64(1) << tv::test::WaitBoundMs << 1000
                                       << "The download did not finish within 1 s.";
}

void AutoUpdateTest::slowDownload()
{
    QFETCH(qint64, minimumRate);
    QFETCH(int, spanMs);
    QFETCH(int, deadlineMs);
    QFETCH(QString, reason);
    CUpdateFixture fixture;
    fixture.timing.minimumBytesPerSecond = minimumRate;
    fixture.timing.rateSpanMs = spanMs;
    fixture.timing.downloadDeadlineMs = deadlineMs;
    m_server.SetAnswer(Answer::Dripping);
    tv::update::SetUpdateServer(m_server.address());

    // Only against a hang: a download that is never stopped is cancelled when the wait runs out.
    QTimer hang;
    hang.setSingleShot(true);
    const Run run = RunDialog(ProxyReply::None, [&](CAutoUpdateDialog& dialog, const QString& text) {
        if (text == "Opening Internet connection...") {
            QObject::connect(&hang, &QTimer::timeout, &dialog,
                             [&dialog] { dialog.findChild<QPushButton*>("button")->click(); });
            hang.start(tv::test::WaitBoundMs);
        }
    });

    QCOMPARE(run.result, int(QDialog::Rejected));
    QVERIFY2(run.tasks.constLast().contains(reason), qPrintable(run.tasks.constLast()));
    QCOMPARE(run.percents.constLast(), "Download Failed.");
    QVERIFY(!QFile::exists(QDir(fixture.ProgramFolder()).filePath("tables")));
    QCOMPARE(CUpdateFixture::PriceMM(), CUpdateFixture::OldValue);
    QVERIFY(fixture.TempFolderEmpty());
}

void AutoUpdateTest::refused_data()
{
    // What the server sends as the package and as its signature; the reason the user is given.
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QByteArray>("signature"); // empty: none (404)
    QTest::addColumn<QString>("reason");
    const QByteArray package = tv::test::PackageBytes();
    QByteArray tampered = package;
    tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 1);
    const QString noMatch = "signature does not match";
    QTest::newRow("one byte changed") << tampered << tv::test::PackageSignature() << noMatch;
    QTest::newRow("signed by another key") << package << tv::test::SignWithOtherKey(package) << noMatch;
    QTest::newRow("signature of the wrong size") << package << QByteArray(63, 'x') << "is not a signature";
    QTest::newRow("signature that never ends") << package << QByteArray(64 * 1024, 'x') << "is not a signature";
    QTest::newRow("no signature") << package << QByteArray() << "has no signature";
    const QByteArray script = CLoopbackServer::ScriptBody();
    QTest::newRow("a script signed by another key") << script << tv::test::SignWithOtherKey(script) << noMatch;
}

void AutoUpdateTest::refused()
{
    // A package that fails its signature check is never started: the tables and the program
    // folder stay as they were, and the message says why.
    QFETCH(QByteArray, package);
    QFETCH(QByteArray, signature);
    QFETCH(QString, reason);
    CUpdateFixture fixture;
    CLoopbackServer server(package, signature.isEmpty() ? std::nullopt : std::optional<QByteArray>(signature));
    tv::update::SetUpdateServer(server.address());

    const Run run = RunDialog();

    QCOMPARE(run.result, int(QDialog::Rejected));
    QCOMPARE(fixture.tables.prompt.shown().size(), size_t(1));
    QCOMPARE(fixture.tables.prompt.shown()[0].caption, "Update Failed");
    const QString text = QString::fromStdString(fixture.tables.prompt.shown()[0].text);
    QVERIFY2(text.startsWith("The redemption values could not be updated.\n\n") && text.contains(reason),
             qPrintable(text));
    // After the failure no step shows as running.
    QCOMPARE(run.tasks.constLast(), "The redemption values could not be updated.");
    QCOMPARE(run.percents.constLast(), "Update Failed.");
    QVERIFY(!ScriptWasRun(fixture));
    QVERIFY(!QFile::exists(QDir(fixture.ProgramFolder()).filePath("tables")));
    QVERIFY(CCRVManager::Instance().IsLoaded(SeriesId::MM));
    QCOMPARE(CUpdateFixture::PriceMM(), CUpdateFixture::OldValue);
    QVERIFY(fixture.TempFolderEmpty());
}

void AutoUpdateTest::cancel_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<Answer>("answer");
    for (const char* stage :
         {"Opening Internet connection...", "Connecting to website...", "Gathering required information...",
          "Creating local file...", "Download complete, preparing to update the Tallyvest..."})
        QTest::newRow(stage) << stage << Answer::Package;
    // The server holds the rest of the body, so the download is still reading when the user cancels.
    QTest::newRow("Downloading update file...") << "Downloading update file..." << Answer::Held;
}

void AutoUpdateTest::cancel()
{
    QFETCH(QString, stage);
    QFETCH(Answer, answer);
    CUpdateFixture fixture;
    // The worker waits at the stage until the cancel comes (a download the server holds waits
    // in its read).
    if (answer != Answer::Held)
        fixture.timing.holdAtTask = stage;
    m_server.SetAnswer(answer);
    tv::update::SetUpdateServer(m_server.address());

    bool cancelled = false;
    bool closedAtOnce = false;
    const Run run = RunDialog(ProxyReply::None, [&](CAutoUpdateDialog& dialog, const QString& text) {
        if (text == stage && !cancelled) {
            cancelled = true;
            dialog.findChild<QPushButton*>("button")->click();
            closedAtOnce = !dialog.isVisible();
        }
    });

    QCOMPARE(run.result, int(QDialog::Rejected));
    QCOMPARE(run.tasks.constLast(), stage); // nothing reached the dialog after the cancel
    QVERIFY(closedAtOnce);
    QCOMPARE(CFtpThread::RunningCount(), 0);
    QVERIFY(fixture.tables.prompt.shown().empty());
    QVERIFY(CCRVManager::Instance().IsLoaded(SeriesId::MM));
    QCOMPARE(CUpdateFixture::PriceMM(), CUpdateFixture::OldValue);
    CCRVManager::Instance().LoadPeriods();
    QCOMPARE(CCRVManager::Instance().GetLastMonth(), CUpdateFixture::OldLast);
    QVERIFY(fixture.TempFolderEmpty());
}

void AutoUpdateTest::cancelHungPackage()
{
    // A package that never ends (and has started a program of its own) is ended with everything
    // it started when the user cancels the wait; nothing is installed.
    CUpdateFixture fixture;
    const QString pidFile = QDir(fixture.ProgramFolder()).filePath("child.pid");
    const QByteArray script = "#!/bin/sh\nsleep 1000 &\necho $! > " + pidFile.toLocal8Bit() + "\nwait\n";
    CLoopbackServer server(script, tv::test::SignWithDevelopmentKey(script));
    tv::update::SetUpdateServer(server.address());

    qint64 child = 0;
    const Run run = RunDialog(ProxyReply::None, [&](CAutoUpdateDialog& dialog, const QString& text) {
        if (text != "Expanding values update file...")
            return;
        // The package is running once its child has said who it is.
        QVERIFY(tv::test::WaitUntil([&] { return QFileInfo(pidFile).size() > 0; }));
        QFile file(pidFile);
        file.open(QIODevice::ReadOnly);
        child = file.readAll().trimmed().toLongLong();
        dialog.findChild<QPushButton*>("button")->click();
    });

    QCOMPARE(run.result, int(QDialog::Rejected));
    QVERIFY(child > 0);
    QVERIFY(tv::test::WaitUntil([&] { return !tv::test::ProcessAlive(child); }));
    QVERIFY(!QFile::exists(QDir(fixture.ProgramFolder()).filePath("tables")));
    QCOMPARE(CUpdateFixture::PriceMM(), CUpdateFixture::OldValue);
    QVERIFY(fixture.TempFolderEmpty());
}

void AutoUpdateTest::keys_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter while downloading")
        << "Downloading update file..." << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Escape while unloading")
        << "Unloading old redemption values..." << int(Qt::Key_Escape) << int(QDialog::Accepted);
    QTest::newRow("Escape while downloading")
        << "Downloading update file..." << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void AutoUpdateTest::keys()
{
    // Enter never ends the dialog; Escape acts as the button, and not while it is disabled.
    QFETCH(QString, stage);
    QFETCH(int, key);
    QFETCH(int, result);
    CUpdateFixture fixture;
    m_server.SetAnswer(Answer::Held);
    tv::update::SetUpdateServer(m_server.address());

    bool stillOpen = false;
    const Run run = RunDialog(ProxyReply::None, [&](CAutoUpdateDialog& dialog, const QString& text) {
        if (text == stage) {
            QTest::keyClick(&dialog, Qt::Key(key));
            stillOpen = dialog.isVisible();
        }
        if (text == "Downloading update file...")
            m_server.ReleaseHeld();
    });

    QCOMPARE(run.result, result);
    QCOMPARE(stillOpen, result == QDialog::Accepted);
    QCOMPARE(run.tasks.constLast(), result == QDialog::Accepted ? "Update Complete!" : stage);
}

void AutoUpdateTest::redemptionValuesAfterAutomaticUpdate_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("updated") << false;
    QTest::newRow("cancelled") << true;
}

void AutoUpdateTest::redemptionValuesAfterAutomaticUpdate()
{
    // The band shows the range read after a successful update in red; after a cancelled one the
    // range is still read again, and the band keeps its black texts.
    QFETCH(bool, cancel);
    CUpdateFixture fixture;
    m_server.SetAnswer(cancel ? Answer::Held : Answer::Package);
    tv::update::SetUpdateServer(m_server.address());
    if (cancel)
        fixture.tables.WriteRange(700, 900); // the range file changes meanwhile

    tv::update::CRedemptionValuesDialog dialog;
    auto* line1 = dialog.findChild<QLabel*>("rangeLine1");
    auto* line2 = dialog.findChild<QLabel*>("rangeLine2");
    QCOMPARE(line2->text(), "dates of 06/1995 through 06/2015.");
    // The automatic update, driven to its end (or cancelled once it downloads).
    tv::test::WhenModal<CAutoUpdateDialog>([cancel](CAutoUpdateDialog& update) {
        QObject::connect(&update, &CAutoUpdateDialog::TaskTextChanged, &update, [&update, cancel](const QString& t) {
            // The program enables the button before it announces the end.
            auto* button = update.findChild<QPushButton*>("button");
            if ((cancel && t == "Downloading update file...") || t == "Update Complete!") {
                QVERIFY(button->isEnabled());
                QTimer::singleShot(0, button, [button] { button->click(); });
            }
        });
    });
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QPushButton*>("automaticUpdate")->click();
        dialog.reject();
    });
    dialog.exec();
    QVERIFY2(tv::test::WaitUntil([] { return CFtpThread::RunningCount() == 0; }), "the update worker never ended");

    if (cancel) {
        QCOMPARE(line1->text(), "Currently, the Tallyvest can price bonds with redemption");
        QCOMPARE(line2->text(), "dates of 06/1995 through 06/2015.");
        QCOMPARE(line2->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(CCRVManager::Instance().GetFirstMonth(), 700);
    } else {
        QCOMPARE(line1->text(), "The Tallyvest can now price bonds with redemption");
        QCOMPARE(line2->text(), "dates of 01/1992 through 12/2026.");
        // Red, in the shade of it that reads on the band's white.
        const QColor red = tv::ui::ReadableShade(QColor(255, 0, 0), {Qt::white});
        QCOMPARE(red.hue(), 0);
        QVERIFY(tv::ui::ContrastRatio(red, Qt::white) >= 4.5);
        QCOMPARE(line1->palette().color(QPalette::WindowText), red);
        QCOMPARE(line2->palette().color(QPalette::WindowText), red);
    }
}

QTEST_MAIN(AutoUpdateTest)
#include "AutoUpdateTest.moc"
