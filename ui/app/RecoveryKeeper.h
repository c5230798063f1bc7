#pragma once

#include "ui/app/RecoveryStore.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <map>
#include <memory>

namespace tv {
class CTallyvestDoc;
}

namespace tv::ui {

class CDocManager;
class CMainFrame;

// Keeps a recovery copy of every inventory with unsaved changes, so that work survives a crash of
// the program or of the machine. A change starts a short timer; changes that follow restart it,
// but never past a bound after the first one, and then the copy is written on a worker thread
// (the bytes are taken on the user-interface thread; the disk never holds up typing). A save,
// a close without saving and a clean exit remove the copy.
class CRecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // How long the keeper waits after a change, and at most after the first of several.
    static constexpr int QuietMs = 2000;
    static constexpr int LongestMs = 5000;

    // The user's recovery folder: "recovery" in the user's state folder; empty when there is none.
    static QString DefaultFolder();

    // `root`: the recovery folder; an empty one keeps no copies.
    explicit CRecoveryKeeper(QString root, QObject* parent = nullptr);
    // Waits for the writes under way; the copies stay, as after a crash.
    ~CRecoveryKeeper() override;

    // Keeps a copy of the document whenever it holds unsaved changes.
    void Watch(CTallyvestDoc& doc);
    // Stops watching; the copy stays (the program is going down without closing the document).
    void Unwatch(CTallyvestDoc& doc);
    // The document was closed: its copy goes.
    void Forget(CTallyvestDoc& doc);
    // Writes the document's copy now and waits for it.
    void WriteNow(CTallyvestDoc& doc);
    // A clean exit: every copy of this run goes, with its folder.
    void Shutdown();

    // The start-up offer: each copy left by a program that has ended is offered with "Recover",
    // "Discard" and "Decide later". True when an inventory was recovered.
    bool OfferRecovery(CMainFrame& frame, CDocManager& documents);

signals:
    // A copy was written or removed (for tests and the status of the folder).
    void CopyWritten(const QString& copyPath);
    void CopyRemoved(const QString& copyPath);

private:
    class CWatch;
    void Schedule(CWatch& watch);
    void Write(CWatch& watch);
    void Remove(CWatch& watch);

    QString m_root;
    CRecoverySession m_session;
    QThreadPool m_writer; // one thread: writes and removals keep their order
    std::map<const CTallyvestDoc*, std::unique_ptr<CWatch>> m_watches;
    int m_nextId = 1;
};

} // namespace tv::ui
