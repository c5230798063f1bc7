/*
 * Ties each watched document to a CWatch that follows its modified flag: setting the flag
 * schedules a delayed copy, and clearing it stops the timer and removes the copy. Write takes the
 * document's bytes on the calling thread and hands the disk work to the one-thread pool, which
 * reports back through queued signals. The session folder is opened at the first write. At
 * start-up, OfferRecovery walks the folders of ended runs and asks about each copy, then reopens,
 * deletes or keeps it.
 */
#include "ui/app/RecoveryKeeper.h"

#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"

#include "document/TallyvestDoc.h"
#include "platform/StateDirectory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace tv::ui {

// One watched document: its number in this run's folder and the timer of its next copy.
class CRecoveryKeeper::CWatch : public IDocumentObserver {
public:
    CWatch(CRecoveryKeeper& keeper, CTallyvestDoc& doc, int id) : keeper(keeper), doc(doc), id(id)
    {
        // The timer is single-shot; Schedule restarts it for each change, and its timeout writes
        // this document's copy.
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &keeper, [this] { this->keeper.Write(*this); });
    }
    // Content updates are ignored; only the modified flag drives the copies.
    void OnUpdate(UpdateHint, const CBond*, std::span<const int32_t>) override {}
    void OnModifiedFlag(bool modified) override
    {
        if (modified)
            keeper.Schedule(*this);
        else
            keeper.Remove(*this);
    }

    CRecoveryKeeper& keeper;
    CTallyvestDoc& doc;
    // Names the copy file in this run's folder; m_nextId only grows, so one run never reuses an
    // id.
    const int id;
    QTimer timer;
    QElapsedTimer sinceFirstChange; // of the changes the next copy takes in
    QDateTime changed;              // the last change
    bool hasCopy = false;           // a copy was written (or is on its way)
};

namespace {

enum class RecoveryChoice { Recover, Discard, Later };

// The question is built from the copy's record. An unsaved inventory is named by its title (or
// Untitled), a saved one by file name and full path, and the last change is shown in local time.
// Escape or a box closed without a click counts as Decide later.
RecoveryChoice AskAboutCopy(QWidget* parent, const RecoveryCopy& copy)
{
    const RecoveryRecord& record = copy.record;
    const QString changed = QLocale::system().toString(record.changed.toLocalTime(), QLocale::ShortFormat);
    QString text;
    if (record.file.isEmpty()) {
        const QString title = record.title.isEmpty() ? QStringLiteral("Untitled") : record.title;
        text = QString("Tallyvest ended without closing the unsaved inventory \"%1\", and kept a copy of it.\n\n"
                       "Last changed: %2\n\n"
                       "Recover opens it as a new inventory. Discard deletes the copy. Decide later keeps it and "
                       "asks again at the next start.")
                   .arg(title, changed);
    } else {
        text = QString("Tallyvest ended without saving the changes to \"%1\", and kept a copy of them.\n\n"
                       "File: %2\nLast changed: %3\n\n"
                       "Recover opens the inventory with these changes; your file stays as it is until you save "
                       "it. Discard deletes the copy. Decide later keeps it and asks again at the next start.")
                   .arg(QFileInfo(record.file).fileName(), QDir::toNativeSeparators(record.file), changed);
    }
    QMessageBox box(parent);
    box.setObjectName("RecoveryOffer");
    box.setWindowTitle("Recover Unsaved Changes");
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    QPushButton* recover = box.addButton("&Recover", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("&Discard", QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton("Decide &later", QMessageBox::RejectRole);
    recover->setObjectName("recover");
    discard->setObjectName("discard");
    later->setObjectName("decideLater");
    box.setDefaultButton(recover);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == recover)
        return RecoveryChoice::Recover;
    if (box.clickedButton() == discard)
        return RecoveryChoice::Discard;
    return RecoveryChoice::Later;
}

} // namespace

QString CRecoveryKeeper::DefaultFolder()
{
    const std::filesystem::path state = UserStateDirectory();
    // With no state directory the folder is empty, which turns recovery off.
    return state.empty() ? QString() : QString::fromStdString((state / "recovery").string());
}

CRecoveryKeeper::CRecoveryKeeper(QString root, QObject* parent)
    : QObject(parent), m_root(std::move(root)), m_session(m_root)
{
    m_writer.setMaxThreadCount(1);
    m_writer.setObjectName("RecoveryWriter");
}

CRecoveryKeeper::~CRecoveryKeeper()
{
    // The queued tasks use this keeper, so they must finish before it goes.
    m_writer.waitForDone();
}

void CRecoveryKeeper::Watch(CTallyvestDoc& doc)
{
    // An empty root keeps nothing; a document watched twice keeps its first watch.
    if (m_root.isEmpty() || m_watches.count(&doc))
        return;
    auto watch = std::make_unique<CWatch>(*this, doc, m_nextId++);
    doc.AddObserver(watch.get());
    CWatch& added = *watch;
    m_watches.emplace(&doc, std::move(watch));
    // A document already modified when first watched gets its copy scheduled now.
    if (doc.IsModified())
        Schedule(added);
}

void CRecoveryKeeper::Unwatch(CTallyvestDoc& doc)
{
    const auto found = m_watches.find(&doc);
    if (found == m_watches.end())
        return;
    // The timer stops so that no copy is written, while the copy already on disk stays.
    found->second->timer.stop();
    doc.RemoveObserver(found->second.get());
    m_watches.erase(found);
}

void CRecoveryKeeper::Forget(CTallyvestDoc& doc)
{
    const auto found = m_watches.find(&doc);
    if (found != m_watches.end())
        Remove(*found->second);
    Unwatch(doc);
}

void CRecoveryKeeper::WriteNow(CTallyvestDoc& doc)
{
    const auto found = m_watches.find(&doc);
    if (found == m_watches.end())
        return;
    found->second->timer.stop();
    Write(*found->second);
    // This waits for the whole queue, so earlier removals are done too. It also waits when Write
    // returned early.
    m_writer.waitForDone();
}

void CRecoveryKeeper::Shutdown()
{
    for (auto& entry : m_watches) {
        entry.second->timer.stop();
        entry.second->doc.RemoveObserver(entry.second.get());
    }
    m_watches.clear();
    m_writer.waitForDone();
    m_session.RemoveAll();
}

void CRecoveryKeeper::Schedule(CWatch& watch)
{
    watch.changed = QDateTime::currentDateTimeUtc();
    if (!watch.timer.isActive()) {
        // The bound counts from the first change that finds no timer running, that is, the first
        // since the last copy.
        watch.sinceFirstChange.start();
        watch.timer.start(QuietMs);
        return;
    }
    // Each change waits for a pause in the typing, but never longer than the bound.
    const qint64 left = LongestMs - watch.sinceFirstChange.elapsed();
    // Example with changes at 0, 1.5, 3 and 4 s: the first fires at 2 s, then 3.5 s, then 5 s. At
    // 4 s only 1 s is left, so the copy is still written at 5 s.
    watch.timer.start(static_cast<int>(std::clamp<qint64>(left, 0, QuietMs)));
}

void CRecoveryKeeper::Write(CWatch& watch)
{
    // A document saved before the timer fired needs no copy. If the session folder cannot be
    // opened, this copy is skipped, and the next change tries again.
    if (!watch.doc.IsModified() || !m_session.Open())
        return;
    // The document is read here, on the calling thread; the worker only sees these bytes.
    const QByteArray bytes = QByteArray::fromStdString(watch.doc.ToBytes());
    RecoveryRecord record;
    record.file = QString::fromStdString(watch.doc.GetPathName().string());
    record.title = QString::fromStdString(watch.doc.GetTitle());
    record.changed = watch.changed.isValid() ? watch.changed : QDateTime::currentDateTimeUtc();
    const QString path = m_session.CopyPath(watch.id);
    // The flag is set before the write runs, so a removal queued behind it on the single thread
    // deletes the file this write makes.
    watch.hasCopy = true;
    // The path, bytes and record are captured by value. CopyWritten is emitted on the keeper's
    // thread, and only when both files were written.
    m_writer.start([this, path, bytes, record] {
        if (WriteRecoveryCopy(path, bytes, record))
            QMetaObject::invokeMethod(
                this, [this, path] { emit CopyWritten(path); }, Qt::QueuedConnection);
    });
}

void CRecoveryKeeper::Remove(CWatch& watch)
{
    watch.timer.stop();
    // No copy was written or queued, so there is nothing to remove.
    if (!watch.hasCopy)
        return;
    watch.hasCopy = false;
    const QString path = m_session.CopyPath(watch.id);
    // CopyRemoved follows whether or not a file was there to delete.
    m_writer.start([this, path] {
        RemoveRecoveryCopy(path);
        QMetaObject::invokeMethod(
            this, [this, path] { emit CopyRemoved(path); }, Qt::QueuedConnection);
    });
}

bool CRecoveryKeeper::OfferRecovery(CMainFrame& frame, CDocManager& documents)
{
    bool recovered = false;
    // Only folders whose lock could be taken come back, so copies of runs still going are never
    // offered.
    for (const std::unique_ptr<CRecoverySession>& ended : CRecoverySession::TakeEnded(m_root)) {
        for (const RecoveryCopy& copy : ended->Copies()) {
            switch (AskAboutCopy(&frame, copy)) {
            case RecoveryChoice::Recover: {
                // Read as any inventory is (a copy that cannot be read stays, after the open's
                // messages), then tied to the user's file, which stays as it is until a save.
                auto doc = std::make_unique<CTallyvestDoc>();
                if (!doc->OnOpenDocument(std::filesystem::path(copy.copyPath.toStdString())))
                    break;
                doc->SetPathName(std::filesystem::path(copy.record.file.toStdString()));
                CTallyvestDoc* added = documents.AddRecovered(std::move(doc));
                WriteNow(*added); // this run's copy is on the disk before the old one goes
                RemoveRecoveryCopy(copy.copyPath);
                recovered = true;
                break;
            }
            case RecoveryChoice::Discard:
                RemoveRecoveryCopy(copy.copyPath);
                break;
            case RecoveryChoice::Later:
                break;
            }
        }
        // Finish removes the folder only when no copies remain, so copies kept for later stay with
        // it; then the lock is let go.
        ended->Finish();
    }
    return recovered;
}

} // namespace tv::ui
