#include "ui/app/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace tv::ui {

namespace {

const QString kCopySuffix = QStringLiteral(".tvx");
const QString kRecordSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");

// Only names this program gives are ever read or removed: "<pid>-<start>" for a run's folder,
// "<n>.tvx" and "<n>.json" inside it.
bool IsRunFolderName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+-[0-9]+$"));
    return pattern.match(name).hasMatch();
}

QString RecordPathOf(const QString& copyPath)
{
    return copyPath.left(copyPath.size() - kCopySuffix.size()) + kRecordSuffix;
}

// The folders of the recovery copies hold the user's bonds: only the user may read them.
bool MakePrivateFolder(const QString& path)
{
    QDir dir(path);
    if (dir.exists())
        return true;
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

std::unique_ptr<QLockFile> TakeLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Never stale by age: only a lock whose program has ended may be taken.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

bool WriteInOneStep(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit(); // flushed to the disk, then renamed over the old file
}

QByteArray RecordBytes(const RecoveryRecord& record)
{
    QJsonObject object;
    object.insert("file", record.file);
    object.insert("title", record.title);
    object.insert("changed", record.changed.toUTC().toString(Qt::ISODateWithMs));
    return QJsonDocument(object).toJson();
}

// A record that cannot be read still leaves the copy usable: an untitled inventory changed when
// the copy was written.
RecoveryRecord ReadRecord(const QString& copyPath)
{
    RecoveryRecord record;
    record.changed = QFileInfo(copyPath).lastModified().toUTC();
    QFile file(RecordPathOf(copyPath));
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return record;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    record.file = object.value("file").toString();
    record.title = object.value("title").toString();
    const QDateTime changed = QDateTime::fromString(object.value("changed").toString(), Qt::ISODateWithMs);
    if (changed.isValid())
        record.changed = changed;
    return record;
}

} // namespace

bool WriteRecoveryCopy(const QString& copyPath, const QByteArray& bytes, const RecoveryRecord& record)
{
    return WriteInOneStep(copyPath, bytes) && WriteInOneStep(RecordPathOf(copyPath), RecordBytes(record));
}

void RemoveRecoveryCopy(const QString& copyPath)
{
    // The copy first: a record left alone is passed over and removed at the next start.
    QFile::remove(copyPath);
    QFile::remove(RecordPathOf(copyPath));
}

CRecoverySession::CRecoverySession(QString root) : m_root(std::move(root)) {}

CRecoverySession::CRecoverySession(QString root, QString name, std::unique_ptr<QLockFile> lock)
    : m_root(std::move(root)), m_name(std::move(name)), m_lock(std::move(lock))
{
}

CRecoverySession::~CRecoverySession() = default;

QString CRecoverySession::CopyPath(int id) const
{
    return QDir(m_root).filePath(m_name + '/' + QString::number(id) + kCopySuffix);
}

bool CRecoverySession::Open()
{
    if (m_lock)
        return true;
    if (m_root.isEmpty() || !MakePrivateFolder(m_root))
        return false;
    // The lock comes first: a folder whose lock is free belongs to a program that has ended.
    const QString base = QString::number(QCoreApplication::applicationPid()) + '-';
    for (qint64 start = QDateTime::currentMSecsSinceEpoch(), attempt = 0; attempt < 16; ++attempt) {
        const QString name = base + QString::number(start + attempt);
        const QString folder = QDir(m_root).filePath(name);
        if (QFileInfo::exists(folder))
            continue;
        std::unique_ptr<QLockFile> lock = TakeLock(folder + kLockSuffix);
        if (!lock)
            continue;
        if (!MakePrivateFolder(folder))
            return false;
        m_name = name;
        m_lock = std::move(lock);
        return true;
    }
    return false;
}

void CRecoverySession::RemoveAll()
{
    if (!m_lock)
        return;
    // The copies, their records and what a write cut short left of them.
    static const QRegularExpression ours(QStringLiteral("^[0-9]+\\.(tvx|json)(\\..+)?$"));
    QDir folder(QDir(m_root).filePath(m_name));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (ours.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    QDir(m_root).rmdir(m_name); // stays when it holds anything else
    m_lock.reset();             // unlocks and removes the lock file
}

std::vector<std::unique_ptr<CRecoverySession>> CRecoverySession::TakeEnded(const QString& root)
{
    std::vector<std::unique_ptr<CRecoverySession>> ended;
    if (root.isEmpty())
        return ended;
    // A lock without its folder is what a run left that ended between the two.
    for (const QFileInfo& lockFile : QDir(root).entryInfoList({"*" + kLockSuffix}, QDir::Files)) {
        const QString name = lockFile.completeBaseName();
        if (IsRunFolderName(name) && !QFileInfo::exists(QDir(root).filePath(name)))
            TakeLock(lockFile.filePath()); // taken and let go at once: the file goes with it
    }
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& folder : folders) {
        if (folder.isSymLink() || !IsRunFolderName(folder.fileName()))
            continue;
        std::unique_ptr<QLockFile> lock = TakeLock(folder.filePath() + kLockSuffix);
        if (!lock)
            continue; // its program is still running
        ended.push_back(
            std::unique_ptr<CRecoverySession>(new CRecoverySession(root, folder.fileName(), std::move(lock))));
    }
    return ended;
}

std::vector<RecoveryCopy> CRecoverySession::Copies() const
{
    static const QRegularExpression copyName(QStringLiteral("^[0-9]+\\.tvx$"));
    static const QRegularExpression recordName(QStringLiteral("^[0-9]+\\.json$"));
    std::vector<RecoveryCopy> copies;
    const QDir folder(QDir(m_root).filePath(m_name));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files)) {
        const QString name = entry.fileName();
        if (copyName.match(name).hasMatch())
            copies.push_back({entry.filePath(), ReadRecord(entry.filePath())});
        else if (recordName.match(name).hasMatch() &&
                 !QFileInfo::exists(entry.filePath().chopped(kRecordSuffix.size()) + kCopySuffix))
            QFile::remove(entry.filePath());
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.record.changed < b.record.changed; });
    return copies;
}

void CRecoverySession::Finish()
{
    if (Copies().empty())
        RemoveAll(); // what is left are pieces of writes cut short
    m_lock.reset();
}

} // namespace tv::ui
