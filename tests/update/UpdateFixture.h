#pragma once

#include "tests/support/ModalWatch.h"
#include "tests/support/TableFixture.h"
#include "update/UpdateSettings.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace tv::test {

// The update package the build made, signed with the build's development key, and its signature.
QString PackagePath();
QByteArray PackageBytes();
QByteArray PackageSignature();
// A signature of `bytes` by the build's development key (trusted), or by a key made here (not).
QByteArray SignWithDevelopmentKey(const QByteArray& bytes);
QByteArray SignWithOtherKey(const QByteArray& bytes);
// Writes a complete set of sample tables (01/1992 through 12/2026) into `folder`.
bool WriteSampleSet(const QString& folder);

// Whether a process is still running (a zombie counts as ended).
bool ProcessAlive(qint64 pid);

// Processes events until `done` holds or `timeoutMs` have passed; returns `done()`, which the
// caller checks: a wait that never sees its state is a failure.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& done, int timeoutMs = WaitBoundMs);

// A program directory holding old tables (range 06/1995 through 06/2015 and a few Series MM
// rows), the MM table loaded, no pauses, generous timeouts, a small package limit, a temporary directory and a
// user data folder of its own; everything is restored when it goes away.
class CUpdateFixture {
public:
    static constexpr int OldFirst = 650;     // 06/1995
    static constexpr int OldLast = 890;      // 06/2015
    static constexpr double OldValue = 84.0; // the $100 MM bond below, priced from the old rows
    static constexpr qint64 PackageLimit = 4 << 20;

    CUpdateFixture();
    ~CUpdateFixture();
    CUpdateFixture(const CUpdateFixture&) = delete;
    CUpdateFixture& operator=(const CUpdateFixture&) = delete;

    // The value of a $100 Series MM bond issued 01/2001 and priced 03/2005, from the tables the
    // manager holds now (reading the MM file if it is not loaded).
    static double PriceMM();
    QString ProgramFolder() const;
    QString TempFolder() const { return m_temp.path(); }
    // Whether the temporary folder holds nothing (no download left behind).
    bool TempFolderEmpty() const;

    CTableFixture tables;
    update::UpdateTiming timing;

private:
    QTemporaryDir m_temp;
    QTemporaryDir m_data;
    QByteArray m_oldTmpdir;
    QByteArray m_oldDataHome;
};

} // namespace tv::test
