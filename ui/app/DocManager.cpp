/*
 * Owns the open inventories: each entry ties a document, held by unique_ptr, to its MDI child
 * window and its view. Every way in (new, open, copy, recovered) ends in Attach, which builds the
 * window and wires it up. Closing runs the other way: the child's canClose hook calls
 * SaveModified, and its Closing signal lets OnFrameClosing drop the entry. The constructor lends
 * the main window three callbacks that capture this, and the destructor clears them.
 */
#include "ui/app/DocManager.h"

#include "controls/FileDialogs.h"
#include "ui/app/MainFrame.h"
#include "ui/app/RecoveryKeeper.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/planning/SinceSummaryWindow.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/CommandTable.h"

#include "document/TallyvestDoc.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QScrollArea>
#include <QTimer>

namespace tv::ui {

using namespace cmd;

namespace {

QString Filter()
{
    return QString::fromStdString(CTallyvestDocTemplate::GetDocString(CTallyvestDocTemplate::FilterName));
}

// Open also offers the backup copies every save writes beside an inventory (NAME.tvx.bak), and
// any file: an inventory is recognised by its contents, not its name.
QString OpenFilter()
{
    return Filter() + ";;Backups (*.bak);;All files (*)";
}

std::filesystem::path ToPath(const QString& path)
{
    return std::filesystem::path(path.toStdString());
}

} // namespace

CDocManager::CDocManager(CMainFrame& frame) : m_frame(frame)
{
    m_frame.recentFiles = [this] { return m_recent.Entries(); };
    m_frame.closeAllDocuments = [this] { return CloseAllDocuments(); };
    m_frame.openDroppedFiles = [this](const QStringList& files) {
        for (const QString& file : files)
            OpenDocument(file);
    };
}

// Cuts the links before the documents are freed along with m_entries. Clearing canClose and
// disconnecting Closing keep a child window that closes later from calling into a destroyed
// manager.
CDocManager::~CDocManager()
{
    for (Entry& entry : m_entries) {
        if (m_recovery)
            m_recovery->Unwatch(*entry.doc);
        if (entry.view)
            entry.view->Detach();
        if (entry.frame) {
            entry.frame->canClose = nullptr;
            QObject::disconnect(entry.frame, nullptr, this, nullptr);
        }
    }
    m_frame.recentFiles = nullptr;
    m_frame.closeAllDocuments = nullptr;
    m_frame.openDroppedFiles = nullptr;
}

std::vector<CTallyvestDoc*> CDocManager::Documents() const
{
    std::vector<CTallyvestDoc*> docs;
    for (const Entry& entry : m_entries)
        docs.push_back(entry.doc.get());
    return docs;
}

CDocManager::Entry* CDocManager::Find(const CTallyvestDoc& doc)
{
    for (Entry& entry : m_entries)
        if (entry.doc.get() == &doc)
            return &entry;
    return nullptr;
}

CTallyvestView* CDocManager::ViewOf(const CTallyvestDoc& doc) const
{
    for (const Entry& entry : m_entries)
        if (entry.doc.get() == &doc)
            return entry.view;
    return nullptr;
}

// If OnNewDocument fails, by returning false or by throwing CTallyvestException, no window is made
// and the result is null; the unique_ptr then frees the document. The untitled title is taken only
// after success.
CTallyvestDoc* CDocManager::NewDocument()
{
    auto doc = std::make_unique<CTallyvestDoc>();
    try {
        if (!doc->OnNewDocument())
            return nullptr;
    } catch (const CTallyvestException& error) {
        Prompt().ErrorBox(error.kind, error.message);
        return nullptr;
    }
    doc->SetTitle(m_template.NextUntitledTitle());
    return Attach(std::move(doc));
}

CTallyvestDoc* CDocManager::OpenDocument(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // An inventory that is already open is matched by its absolute path and only brought to the
    // front: it is not read again and the recent list is left alone. Untitled inventories have no
    // path, so they never match.
    for (Entry& entry : m_entries) {
        if (!entry.doc->GetPathName().empty() &&
            QFileInfo(QString::fromStdString(entry.doc->GetPathName().string())).absoluteFilePath() == absolute) {
            m_frame.MdiArea()->setActiveSubWindow(entry.frame);
            return entry.doc.get();
        }
    }
    auto doc = std::make_unique<CTallyvestDoc>();
    if (!doc->OnOpenDocument(ToPath(absolute)))
        return nullptr;
    m_recent.Add(absolute);
    return Attach(std::move(doc));
}

CTallyvestDoc* CDocManager::OpenCopy(const QString& path, const std::string& title)
{
    // There is no already-open check here, so opening the same file twice gives two independent
    // copies.
    auto doc = std::make_unique<CTallyvestDoc>();
    if (!doc->OnOpenDocument(ToPath(QFileInfo(path).absoluteFilePath())))
        return nullptr;
    doc->SetPathName({});
    doc->SetTitle(title);
    return Attach(std::move(doc));
}

CTallyvestDoc* CDocManager::AddRecovered(std::unique_ptr<CTallyvestDoc> doc)
{
    if (doc->GetPathName().empty())
        doc->SetTitle(m_template.NextUntitledTitle());
    // Marked modified so that closing it asks whether to save.
    doc->SetModifiedFlag(true);
    return Attach(std::move(doc));
}

CTallyvestDoc* CDocManager::Attach(std::unique_ptr<CTallyvestDoc> doc)
{
    // The order of steps matters. The view needs both the document and the frame. canClose
    // captures the raw document pointer, which stays valid after the unique_ptr moves into
    // m_entries.
    Entry entry;
    entry.doc = std::move(doc);
    entry.frame = new CChildFrame;
    entry.view = new CTallyvestView(*entry.doc, &m_frame, entry.frame);
    connect(entry.view, &CTallyvestView::CommandStatesChanged, &m_frame, &CMainFrame::RequestCommandUpdate);
    connect(entry.view, &CTallyvestView::LegendEntryChanged, &m_frame, &CMainFrame::SetLegendEntry);
    // A window smaller than the form scrolls it.
    auto* scroll = new QScrollArea;
    scroll->setObjectName("ViewScrollArea");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(entry.view);
    entry.frame->setWidget(scroll);
    entry.frame->SetView(entry.view);
    CTallyvestDoc* raw = entry.doc.get();
    entry.frame->canClose = [this, raw] { return SaveModified(*raw); };
    connect(entry.frame, &CChildFrame::Closing, this, &CDocManager::OnFrameClosing);
    m_frame.MdiArea()->addSubWindow(entry.frame);
    // This runs before the entry joins m_entries, so the size test in UpdateTitle counts only the
    // inventories attached earlier.
    UpdateTitle(entry);
    if (m_recovery)
        m_recovery->Watch(*raw);
    m_entries.push_back(std::move(entry));
    // The local entry has been moved from, so everything after this works through the element now
    // in the vector.
    Entry& added = m_entries.back();
    added.frame->show();
    added.view->OnInitialUpdate();
    m_frame.MdiArea()->setActiveSubWindow(added.frame);
    added.view->FocusFirstControl();
    m_frame.UpdateMenus();
    m_frame.RequestCommandUpdate();
    // What changed since the pricing date moved to a later month: after opening a file priced
    // earlier, and after each reprice, once the window is up.
    CTallyvestView* view = added.view;
    // The zero-delay timer waits for the event loop, so the window is on screen first. With view
    // as the context object, a timer still pending when the view is destroyed is dropped.
    const auto showIfDue = [view] { QTimer::singleShot(0, view, [view] { CSinceSummaryWindow::ShowIfDue(*view); }); };
    connect(view, &CTallyvestView::Repriced, view, showIfDue);
    showIfDue();
    return raw;
}

void CDocManager::UpdateTitle(const Entry& entry) const
{
    entry.frame->setWindowTitle(QString::fromStdString(entry.doc->GetTitle()));
    // The main window's title follows this document only when its window is active, or when the
    // entry count is at most one.
    if (m_frame.ActiveChild() == entry.frame || m_entries.size() <= 1)
        m_frame.setWindowTitle("Tallyvest - " + QString::fromStdString(entry.doc->GetTitle()));
}

void CDocManager::OnFrameClosing(CChildFrame* frame)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->frame != frame)
            continue;
        // Saves the placement and detaches the view before the entry is erased, while the view
        // still has its document.
        it->view->SaveWindowPlacement();
        it->view->Detach();
        frame->canClose = nullptr;
        // Closed, whether saved or not: the recovery copy goes.
        if (m_recovery)
            m_recovery->Forget(*it->doc);
        // The document outlives its window by one turn of the event loop, so nothing that
        // still runs for the closing window finds it gone.
        CTallyvestDoc* doc = it->doc.release();
        m_entries.erase(it);
        // This connection has no context object, so the lambda runs whenever the frame is
        // destroyed, even if the manager is already gone.
        QObject::connect(frame, &QObject::destroyed, [doc] { delete doc; });
        break;
    }
    // Queued so that the menus, the title and the command states refresh after the close has
    // finished; with no inventory left, the title goes back to the program name.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_frame.UpdateMenus();
            if (m_entries.empty())
                m_frame.setWindowTitle("Tallyvest");
            m_frame.RequestCommandUpdate();
        },
        Qt::QueuedConnection);
}

bool CDocManager::SaveDocument(CTallyvestDoc& doc, bool askForName)
{
    QString path = QString::fromStdString(doc.GetPathName().string());
    // A name is asked for on Save As, or when the inventory has never been saved; the dialog
    // starts at the current path, or else at the title. An empty answer means the user cancelled:
    // the result is false and the modified flag stays set.
    if (askForName || path.isEmpty()) {
        QString suggested = path.isEmpty() ? QString::fromStdString(doc.GetTitle()) : path;
        path = FileDialogs().GetSaveFileName(&m_frame, suggested, Filter());
        if (path.isEmpty())
            return false;
    }
    if (!doc.OnSaveDocument(ToPath(path)))
        return false;
    doc.SetModifiedFlag(false);
    m_recent.Add(path);
    if (Entry* entry = Find(doc))
        UpdateTitle(*entry);
    return true;
}

bool CDocManager::SaveModified(CTallyvestDoc& doc)
{
    if (!doc.IsModified())
        return true;
    const std::string name = doc.GetPathName().empty() ? doc.GetTitle() : doc.GetPathName().string();
    // The question names the full path, or the title for an untitled inventory. Yes saves and
    // passes on whether that worked, so a cancelled name dialog keeps the window open. No allows
    // the close; Cancel or any other answer refuses it.
    switch (Prompt().MessageBox("Tallyvest", "Save changes to " + name + "?",
                                MsgStyle::YesNoCancel | MsgStyle::IconExclamation)) {
    case Answer::Yes:
        return SaveDocument(doc, false);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

bool CDocManager::CloseAllDocuments()
{
    // Closes windows from the back. A successful close reaches OnFrameClosing through Closing,
    // which erases that entry, so the loop moves on. The first refusal returns false and leaves
    // the rest open.
    while (!m_entries.empty()) {
        CChildFrame* frame = m_entries.back().frame;
        if (!frame->close())
            return false;
    }
    return true;
}

void CDocManager::RegisterCommands(CCommandTable& table)
{
    // Close, Save and Save As are gated by hasView, which Execute asks before running, so their
    // handlers use c.view without a check.
    const auto hasView = [](const CommandContext& c) { return Enabled(c.view != nullptr); };
    table.Register(FileNew, [this](const CommandContext&) { NewDocument(); });
    table.Register(FileOpen, [this](const CommandContext&) {
        const QString path = FileDialogs().GetOpenFileName(&m_frame, OpenFilter());
        if (!path.isEmpty())
            OpenDocument(path);
    });
    table.Register(
        FileClose,
        [this](const CommandContext&) {
            if (CChildFrame* child = m_frame.ActiveChild())
                child->close();
        },
        hasView);
    table.Register(
        FileSave, [this](const CommandContext& c) { SaveDocument(c.view->GetDocument(), false); }, hasView);
    table.Register(
        FileSaveAs, [this](const CommandContext& c) { SaveDocument(c.view->GetDocument(), true); }, hasView);
    // Registers one command per recent-file slot, from FileMru1 to FileMru1 + Size - 1. An empty
    // slot does nothing, and a file that fails to open is dropped from the list.
    for (int i = 0; i < CRecentFileList::Size; ++i) {
        table.Register(FileMru1 + i, [this, i](const CommandContext&) {
            const QString path = m_recent.Entries().value(i);
            if (!path.isEmpty() && !OpenDocument(path))
                m_recent.Remove(i);
        });
    }
}

} // namespace tv::ui
