#pragma once

#include "ui/app/RecentFileList.h"

#include "document/TallyvestDocTemplate.h"

#include <QObject>

#include <memory>
#include <vector>

namespace tv {
class CTallyvestDoc;
}

namespace tv::ui {

class CChildFrame;
class CCommandTable;
class CMainFrame;
class CRecoveryKeeper;
class CTallyvestView;

// The open inventories: each document with its window and view; new ones numbered "Untitled 1",
// "Untitled 2", ...; opening, saving and closing with the "Save changes to %1?" question; the
// recent-file list.
class CDocManager : public QObject {
    Q_OBJECT
public:
    explicit CDocManager(CMainFrame& frame);
    ~CDocManager() override;

    // Null when it failed (the document's own messages have been shown).
    CTallyvestDoc* NewDocument();
    CTallyvestDoc* OpenDocument(const QString& path);
    // Opens what the file holds as a new untitled inventory named `title`: saving it asks for a
    // name, so the file itself is never written; it does not join the recent files.
    CTallyvestDoc* OpenCopy(const QString& path, const std::string& title);
    // A recovered inventory, with unsaved changes: tied to its file when it has a path, else
    // titled as the next new inventory.
    CTallyvestDoc* AddRecovered(std::unique_ptr<CTallyvestDoc> doc);
    bool SaveDocument(CTallyvestDoc& doc, bool askForName);
    // True when the document may be closed (saved, or the user said No).
    bool SaveModified(CTallyvestDoc& doc);
    // Closes every inventory, asking for the modified ones; false when the user cancelled.
    bool CloseAllDocuments();

    int Count() const { return static_cast<int>(m_entries.size()); }
    std::vector<CTallyvestDoc*> Documents() const;
    CTallyvestView* ViewOf(const CTallyvestDoc& doc) const;
    CRecentFileList& RecentFiles() { return m_recent; }

    // Keeps recovery copies of the documents' unsaved changes from here on (null: none).
    void SetRecoveryKeeper(CRecoveryKeeper* keeper) { m_recovery = keeper; }

    // New, Open, Close, Save, Save As and the recent files.
    void RegisterCommands(CCommandTable& table);

private:
    struct Entry {
        std::unique_ptr<CTallyvestDoc> doc;
        CChildFrame* frame = nullptr;
        CTallyvestView* view = nullptr;
    };
    CTallyvestDoc* Attach(std::unique_ptr<CTallyvestDoc> doc);
    void OnFrameClosing(CChildFrame* frame);
    void UpdateTitle(const Entry& entry) const;
    Entry* Find(const CTallyvestDoc& doc);

    CMainFrame& m_frame;
    CTallyvestDocTemplate m_template;
    CRecentFileList m_recent;
    std::vector<Entry> m_entries;
    CRecoveryKeeper* m_recovery = nullptr;
};

} // namespace tv::ui
