#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace tv::ui {

// What is recorded beside a recovery copy.
struct RecoveryRecord {
    QString file;      // the inventory's file; empty for an untitled inventory
    QString title;     // the title its window had ("Untitled 1", "bonds.tvx")
    QDateTime changed; // when the inventory was last changed
};

// One recovery copy on the disk: "<n>.tvx" (the inventory in the current format) with "<n>.json"
// (its record) beside it, in the folder of the run that wrote it.
struct RecoveryCopy {
    QString copyPath;
    RecoveryRecord record;
};

// The recovery folder: one folder per running program ("<process id>-<start time>"), each owned
// through the lock file of the same name beside it. A running program holds its lock; the lock of
// a program that has ended (a crash, a killed process, a machine that went down) can be taken
// by the next start, so two running programs never take each other's copies.
class CRecoverySession {
public:
    // This run's folder under `root`; nothing is created before the first Write.
    explicit CRecoverySession(QString root);
    ~CRecoverySession(); // releases the lock, leaving the copies (as a crash would)
    CRecoverySession(const CRecoverySession&) = delete;
    CRecoverySession& operator=(const CRecoverySession&) = delete;

    // The path of copy number `id` of this run.
    QString CopyPath(int id) const;
    // Creates the folder and takes its lock when not done yet; false when the folder cannot be made.
    bool Open();
    // Removes every file of this run and the folder, then lets the lock go.
    void RemoveAll();

    // The folders of programs that have ended, each locked for this run from here on.
    static std::vector<std::unique_ptr<CRecoverySession>> TakeEnded(const QString& root);
    // The copies in the folder, oldest change first. Records without a copy are removed.
    std::vector<RecoveryCopy> Copies() const;
    // Ends the work on an ended program's folder: removed when no copy is left in it.
    void Finish();

private:
    CRecoverySession(QString root, QString name, std::unique_ptr<QLockFile> lock);

    QString m_root;
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
};

// Writes a copy and then its record, each replacing the old one in one step (a new file in the
// same folder, flushed to the disk, then renamed). Safe to call from a worker thread.
bool WriteRecoveryCopy(const QString& copyPath, const QByteArray& bytes, const RecoveryRecord& record);
// Removes a copy and then its record.
void RemoveRecoveryCopy(const QString& copyPath);

} // namespace tv::ui
