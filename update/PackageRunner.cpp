/*
 * Runs the update package as a child process and turns how it ended into a PackageRun. It starts
 * the program, waits in a local event loop until the process finishes or a one-shot timer fires,
 * and then classifies the end as timed out (the process is killed), ended abnormally, a non-zero
 * exit status, or finished.
 */
#include "update/PackageRunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace tv::update {

PackageRun RunPackage(const QString& path, const QString& workingDirectory, int timeoutMs)
{
    PackageRun run;
    QProcess process;
    process.setProgram(path);
    process.setWorkingDirectory(workingDirectory);
    // With no input, a package that asks a question reads end of file instead of waiting; its
    // output goes straight to this program's.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) {
        run.result = PackageRun::Result::FailedToStart;
        run.detail = process.errorString();
        return run;
    }

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // A process that already ended during start-up emits no further finished signal, so the loop
    // runs only while it is still running.
    if (process.state() != QProcess::NotRunning)
        loop.exec();

    if (process.state() != QProcess::NotRunning) {
        // The process is killed, then reaped, before the QProcess object goes out of scope.
        process.kill();
        process.waitForFinished();
        run.result = PackageRun::Result::TimedOut;
        run.detail = QStringLiteral("still running after %1 ms").arg(timeoutMs);
    } else if (process.exitStatus() != QProcess::NormalExit) {
        run.result = PackageRun::Result::Failed;
        run.detail = QStringLiteral("ended abnormally");
    } else if (process.exitCode() != 0) {
        run.result = PackageRun::Result::Failed;
        run.detail = QStringLiteral("exit status %1").arg(process.exitCode());
    } else {
        run.result = PackageRun::Result::Finished;
    }
    return run;
}

} // namespace tv::update
