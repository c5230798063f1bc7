/*
 * Runs every operation on one inventory: adding, changing, deleting, sorting and undoing bonds,
 * repricing them for a month, the clipboard transfer, and reading and writing files. Each edit
 * changes m_bondList, keeps its totals in step through ReplaceTotals or RebuildTotals, tells the
 * observers through a copy of the observer vector, and then sets the modified flag. Delete and
 * sort copy the whole list into the undo list first, and UndoLastChange copies it back. Opening
 * empties the document, reads either an older text format or the current archive (trying the
 * backup file when the current format fails), and then drops bonds that break the stored rules and
 * checks the pricing month.
 */
#include "document/TallyvestDoc.h"

#include "document/ArchiveReader.h"
#include "document/ArchiveWriter.h"
#include "document/BondArchive.h"
#include "document/DocumentMessages.h"
#include "document/InventoryFile.h"
#include "document/OlderFormat.h"
#include "document/PricingMonth.h"
#include "document/StoredBond.h"
#include "engine/AsciiText.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/SeriesRules.h"
#include "engine/TallyvestException.h"
#include "platform/CurrentDateNotice.h"
#include "platform/Prompt.h"
#include "platform/Settings.h"
#include "platform/Uac.h"

#include <algorithm>
#include <new>
#include <utility>

namespace tv {

namespace {

// The progress bar's range is a 16-bit value.
uint16_t BarRange(long long range)
{
    return static_cast<uint16_t>(range);
}

// Closes the progress window when an operation ends, also by an exception.
class CProgressGuard {
public:
    // Opens the window at once, so the bar shows for exactly the guard's scope; the destructor
    // closes it also when the scope is left by a throw, as Reprice's rethrow does.
    CProgressGuard(IProgressWindow& window, const char* caption, long long range, ParentWindow parent)
        : m_window(window)
    {
        m_window.Open(caption, BarRange(range), parent);
    }
    ~CProgressGuard() { m_window.Close(); }
    // Copying is refused, so a single guard owns each open and the window is closed once.
    CProgressGuard(const CProgressGuard&) = delete;
    CProgressGuard& operator=(const CProgressGuard&) = delete;

private:
    IProgressWindow& m_window;
};

// Appends deep copies after whatever `to` already holds; every caller empties `to` first, so the
// result is an exact copy of `from`.
void CopyBonds(const CBondList& from, CBondList& to)
{
    for (const auto& bond : from)
        to.AddTail(std::make_unique<CBond>(*bond));
}

// Sums the totals afresh from the records the list holds. Taking a record out subtracts what it
// added, which cannot undo a figure that was not a number.
void RebuildTotals(CBondList& list)
{
    // Assigning through the CBondListTotals base resets only the totals and leaves the records in
    // place; each Apply with +1 then adds one record's figures back.
    static_cast<CBondListTotals&>(list) = CBondListTotals{};
    for (const auto& bond : list)
        list.Apply(*bond, +1);
}

// The message of a file that is not an inventory: the format message, then the file's path on a
// line of its own.
std::string FormatMessage(const std::filesystem::path& path)
{
    return std::string(UnexpectedFileFormat) + "\n" + path.string();
}

// Whether the file now at `path` reads as an inventory: an older-format text with a pricing
// month, or the current format laid out exactly. A file that is missing counts as one.
bool HoldsInventoryOrNothing(const std::filesystem::path& path)
{
    std::error_code error;
    // Exists returning false with no error means the file is surely absent; when the check itself
    // fails, the code goes on to the read, which then decides.
    if (!std::filesystem::exists(path, error) && !error)
        return true;
    std::string bytes;
    FileCause cause = FileCause::None;
    // A file that cannot be read whole is treated as not an inventory, so the save keeps its
    // backup.
    if (ReadWholeFile(path, bytes, cause) != FileRead::Read)
        return false;
    // A nonzero format marks older-format text, which counts only when a pricing month can be
    // found in it (anything but -1).
    if (RecognizeFormat(bytes) != 0)
        return OlderFormatPricingMonth(bytes) != -1;
    return IsInventoryLayout(bytes);
}

} // namespace

// Every list and the progress window are made here, so the getters that dereference them always
// find an object.
CTallyvestDoc::CTallyvestDoc()
{
    m_bondList = std::make_unique<CBondList>();
    m_transferList = std::make_unique<CBondList>();
    m_reportList = std::make_unique<CBondList>();
    m_undoList = std::make_unique<CBondList>();
    m_progressWindow = MakeProgressWindow();
}

CTallyvestDoc::~CTallyvestDoc()
{
    m_progressWindow.reset();
    m_undoList.reset();
    m_reportList.reset();
    m_transferList.reset();
    m_bondList.reset();
}

void CTallyvestDoc::AddObserver(IDocumentObserver* observer)
{
    // Null and a second registration of the same observer are ignored, so each observer hears each
    // event once.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CTallyvestDoc::RemoveObserver(IDocumentObserver* observer)
{
    // Erases every match; removing an observer that was never added does nothing.
    std::erase(m_observers, observer);
}

void CTallyvestDoc::UpdateAllViews(UpdateHint hint, const CBond* bond, std::span<const int32_t> removed)
{
    const std::vector<IDocumentObserver*> observers = m_observers; // a view may leave while told
    for (IDocumentObserver* observer : observers)
        observer->OnUpdate(hint, bond, removed);
}

void CTallyvestDoc::BeforeReorderAllViews()
{
    // Iterates a copy for the same reason as UpdateAllViews: an observer may add or remove
    // observers while it is told.
    const std::vector<IDocumentObserver*> observers = m_observers;
    for (IDocumentObserver* observer : observers)
        observer->OnBeforeReorder();
}

void CTallyvestDoc::SetModifiedFlag(bool modified)
{
    // Observers are told on every call, also when the flag already had this value, so
    // OnModifiedFlag follows every change.
    m_modified = modified;
    const std::vector<IDocumentObserver*> observers = m_observers;
    for (IDocumentObserver* observer : observers)
        observer->OnModifiedFlag(modified);
}

void CTallyvestDoc::SetPathName(const std::filesystem::path& path)
{
    m_pathName = path;
    m_title = path.filename().string();
}

// ---- Operations ----

void CTallyvestDoc::AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination,
                            int32_t issueDate, double deferredInterest, BondStatus status, int32_t retireDate,
                            std::string& errorText)
{
    // The pricing month plus 60 months, in long long so the sum cannot overflow int32_t. For a
    // pricing month of 600, an issue month of 660 passes and 661 is refused.
    if (static_cast<long long>(issueDate) > static_cast<long long>(m_pricingDate) + 60) {
        errorText = "Issue Date cannot exceed five years beyond the current pricing date.";
        return;
    }
    auto bond = std::make_unique<CBond>();
    // Set validates and prices the bond for the document's month; when it refuses, the bond is
    // dropped here and `errorText` holds the reason.
    if (bond->Set(serialNumber, series, denomination, issueDate, m_pricingDate, deferredInterest, status, retireDate,
                  errorText)) {
        // The pointer is taken before the move, because the unique_ptr is empty afterwards.
        const CBond* added = bond.get();
        m_bondList->AddTail(std::move(bond));
        UpdateAllViews(HintBondAdded, added);
    }
    // The flag is set whether or not the bond was added.
    SetModifiedFlag();
}

void CTallyvestDoc::AddBondCopy(const CBond& source, std::string& errorText)
{
    // Only the inputs are passed on, so Set recomputes the figures for this document's pricing
    // month rather than the source's.
    AddBond(source.serialNumber, source.series, source.denomination, source.issueDate, source.deferredInterest,
            source.GetStatus(), source.retireDate, errorText);
}

void CTallyvestDoc::CopyBondsToUndo()
{
    m_undoList->RemoveAll();
    CopyBonds(*m_bondList, *m_undoList);
    // Records that the list was empty, so CanUndo stays true even though the undo copy itself
    // holds no bonds.
    m_undoToEmpty = m_bondList->IsEmpty();
}

void CTallyvestDoc::DeleteBonds(const std::vector<int32_t>& positions, ParentWindow parent)
{
    // The copy is taken before the removal, so UndoLastChange can bring the deleted bonds back.
    CopyBondsToUndo();
    {
        CProgressGuard progress(*m_progressWindow, "Deleting Bonds - Please Wait...",
                                2 * static_cast<long long>(positions.size()), parent);
        // The hint gets the positions RemoveAt reports, not the requested ones, so a position that
        // held no bond is not announced.
        const std::vector<int32_t> removed = m_bondList->RemoveAt(positions);
        for (size_t i = 0; i < positions.size(); ++i)
            m_progressWindow->Step();
        // Told inside the guard's scope, so the window closes before SetModifiedFlag notifies the
        // observers again.
        UpdateAllViews(HintBondsDeleted, nullptr, removed);
    }
    SetModifiedFlag();
}

void CTallyvestDoc::ChangeBond(const std::string& serialNumber, const std::string& series, int32_t denomination,
                               int32_t issueDate, double deferredInterest, BondStatus status, int32_t retireDate,
                               std::string& errorText, int32_t position)
{
    CBond* bond = m_bondList->GetAt(position);
    // GetAt gives null for a position that holds no bond; the modified flag is still set below.
    if (!bond) {
        errorText = "Bond not found";
    } else {
        // A copy of the old figures, so ReplaceTotals can take them out of the totals and add the
        // new ones.
        const CBond before = *bond;
        bond->Set(serialNumber, series, denomination, issueDate, m_pricingDate, deferredInterest, status, retireDate,
                  errorText);
        m_bondList->ReplaceTotals(before, *bond);
        UpdateAllViews(HintBondChanged, bond);
    }
    SetModifiedFlag();
}

void CTallyvestDoc::SortBonds(int32_t key1, int32_t key2, int32_t key3, bool explicitDirections, bool ascending1,
                              bool ascending2, bool ascending3, ParentWindow parent)
{
    // Sent before the undo copy and the sort, while positions still match what each view shows.
    BeforeReorderAllViews();
    CopyBondsToUndo();
    {
        CProgressGuard progress(*m_progressWindow, "Sorting Inventory - Please Wait...", m_bondList->GetCount(),
                                parent);
        m_bondList->Sort(key1, key2, key3, explicitDirections, ascending1, ascending2, ascending3);
        // GetAt(0) is null for an empty list, which the first-bond hints allow.
        UpdateAllViews(HintSorted, m_bondList->GetAt(0));
    }
    SetModifiedFlag();
}

void CTallyvestDoc::UndoLastChange(ParentWindow parent)
{
    BeforeReorderAllViews();
    {
        CProgressGuard progress(*m_progressWindow, "Updating Inventory - Please Wait...", m_bondList->GetCount(),
                                parent);
        // The undo copy replaces the list wholesale; emptying it afterwards and clearing
        // m_undoToEmpty makes CanUndo false, so only one level of undo exists.
        m_bondList->RemoveAll();
        CopyBonds(*m_undoList, *m_bondList);
        UpdateAllViews(HintUndone, m_bondList->GetAt(0));
        m_undoList->RemoveAll();
        m_undoToEmpty = false;
    }
    SetModifiedFlag();
}

void CTallyvestDoc::RepriceAll(std::string& errorText, ParentWindow parent)
{
    // Only a non-null parent makes this a view's reprice with a hint; CheckPricingDate calls it
    // with no parent and no hint is sent.
    Reprice(errorText, parent, static_cast<bool>(parent));
}

void CTallyvestDoc::Reprice(std::string& errorText, ParentWindow parent, bool fromView)
{
    {
        const long long count = m_bondList->GetCount();
        // A view's reprice doubles the bar's range; the loop steps once per bond.
        CProgressGuard progress(*m_progressWindow, "Updating Inventory - Please Wait...", fromView ? 2 * count : count,
                                parent);
        // The figures as they were: a table that cannot be used stops the reprice, and the bonds
        // repriced so far go back to them, so that no bond shows figures of another month.
        std::vector<CBond> before;
        before.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            CBond* bond = m_bondList->GetAt(i);
            before.push_back(*bond);
            try {
                // The bond is repriced from its own inputs for the document's month; a refusal is
                // written to `errorText` and the loop goes on.
                bond->Reprice(*bond, m_pricingDate, errorText);
            } catch (const CTallyvestException&) {
                // Bonds before i are set back to their copies and their totals adjusted; bond i
                // needs no totals change, since its ReplaceTotals runs only after a reprice that
                // succeeds.
                for (int32_t j = 0; j < i; ++j) {
                    CBond* done = m_bondList->GetAt(j);
                    const CBond repriced = *done;
                    *done = before[static_cast<size_t>(j)];
                    m_bondList->ReplaceTotals(repriced, *done);
                }
                throw;
            }
            // The totals move from the copy taken for this bond to its new figures.
            m_bondList->ReplaceTotals(before.back(), *bond);
            m_progressWindow->Step();
        }
        // The m_pricedFor >= 0 test excludes a document never priced. Priced for 600 and repriced
        // for 612 records {600, 612}; a following reprice for 605 clears m_laterMove while
        // m_lastLaterMove keeps {600, 612}.
        if (m_pricingDate > m_pricedFor && m_pricedFor >= 0)
            m_lastLaterMove = m_laterMove = PricingMove{m_pricedFor, m_pricingDate};
        else
            m_laterMove.reset();
        // Set after every reprice, so the next move starts from the month the figures are now for.
        m_pricedFor = m_pricingDate;
        if (fromView)
            UpdateAllViews(HintRepriced, m_bondList->GetAt(0));
    }
    SetModifiedFlag();
}

std::optional<CTallyvestDoc::PricingMove> CTallyvestDoc::TakeLaterMove()
{
    // The move is handed out once; later calls give nothing until another reprice to a later
    // month.
    std::optional<PricingMove> move = m_laterMove;
    m_laterMove.reset();
    return move;
}

CTallyvestDoc::PricingChange CTallyvestDoc::SetPricingDate(int32_t month, std::string& errorText, ParentWindow parent)
{
    // The same month returns before any check, reprice or modified flag.
    if (month == m_pricingDate)
        return PricingChange::Unchanged;
    // The month is checked as an active bond's date with no retire month, so a month the tables
    // cannot price is refused before anything changes.
    if (!CheckDate(BondStatus::Active, month, -1, errorText))
        return PricingChange::Refused;
    const int32_t previous = m_pricingDate;
    // Set before the reprice, because Reprice prices for m_pricingDate.
    m_pricingDate = month;
    try {
        Reprice(errorText, parent, true);
    } catch (const CTallyvestException&) {
        m_pricingDate = previous; // nothing was repriced: the inventory stays at its month
        throw;
    }
    return PricingChange::Repriced;
}

// ---- The clipboard's transfer ----

std::string CTallyvestDoc::CopyBondsToTransfer(std::span<const int32_t> positions)
{
    // The transfer list serves only as scratch here: emptied before the copies go in and again
    // once their bytes are made.
    m_transferList->RemoveAll();
    for (int32_t position : positions) {
        if (const CBond* bond = m_bondList->GetAt(position)) {
            auto copy = std::make_unique<CBond>();
            copy->CopyFrom(*bond);
            m_transferList->AddTail(std::move(copy));
        }
    }
    std::string block = BondListToBytes(*m_transferList);
    m_transferList->RemoveAll();
    return block;
}

bool CTallyvestDoc::ReadTransferBlock(std::string_view block, std::string& errorText)
{
    m_transferList->RemoveAll();
    m_transferList->pricingDate = m_pricingDate;
    bool read = false;
    // An exception from the engine counts as a failed read, and a partly read list is emptied
    // below.
    try {
        read = BondListFromBytes(block, *m_transferList, errorText);
    } catch (const CTallyvestException&) {
        read = false;
    }
    if (!read)
        m_transferList->RemoveAll();
    return read;
}

void CTallyvestDoc::ClearTransfer()
{
    m_transferList->RemoveAll();
}

void CTallyvestDoc::BeginUndoableBatch()
{
    // The exchange keeps the old undo copy in m_batchUndo and installs a fresh list for
    // CopyBondsToUndo to fill; filling the old one in place would lose what End may need to put
    // back.
    m_batchUndo = std::exchange(m_undoList, std::make_unique<CBondList>());
    m_batchUndoToEmpty = m_undoToEmpty;
    CopyBondsToUndo();
}

void CTallyvestDoc::EndUndoableBatch(bool added)
{
    // An End with no Begin, or a second End, does nothing.
    if (!m_batchUndo)
        return;
    // When bonds were added, the new copy stays, so one Undo takes back the whole batch; otherwise
    // the undo state from before Begin returns.
    if (!added) {
        m_undoList = std::move(m_batchUndo);
        m_undoToEmpty = m_batchUndoToEmpty;
    }
    m_batchUndo.reset();
}

// ---- File operations ----

void CTallyvestDoc::DeleteContents()
{
    m_bondList->RemoveAll();
    m_transferList->RemoveAll();
    m_reportList->RemoveAll();
    m_undoList->RemoveAll();
    m_undoToEmpty = false;
    // -1 is the unset month for the document and its list; m_pricedFor at -1 keeps the next
    // reprice from recording a later move.
    m_pricingDate = -1;
    m_bondList->pricingDate = -1;
    m_pricedFor = -1;
    m_laterMove.reset();
    m_lastLaterMove.reset();
}

bool CTallyvestDoc::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    m_pricingDate = CurrentMonth();
    const int lastMonth = CCRVManager::Instance().GetLastMonth();
    // The current month is capped at the tables' last month, so a new document starts at a month
    // the tables can price.
    if (m_pricingDate > lastMonth)
        m_pricingDate = lastMonth;
    // Equal to the pricing month, so a first reprice to a later month records a move.
    m_pricedFor = m_pricingDate;
    return true;
}

void CTallyvestDoc::Serialize(CArchiveWriter& archive)
{
    // The month is written first and copied onto the list before WriteBondList; the reader below
    // keeps the same order.
    archive.WriteInt32(m_pricingDate);
    m_bondList->pricingDate = m_pricingDate;
    WriteBondList(archive, *m_bondList);
}

void CTallyvestDoc::Serialize(CArchiveReader& archive)
{
    m_pricingDate = archive.ReadInt32();
    m_bondList->pricingDate = m_pricingDate;
    ReadBondList(archive, *m_bondList);
    // Nothing follows the last bond: more bytes mean a count that does not match the data.
    if (archive.Remaining() != 0)
        throw CArchiveFormatError();
}

// The framework's read of the current format: empties the document, reads the file through
// Serialize and clears the modified flag. A failure is reported and leaves the document empty.
bool CTallyvestDoc::ReadCurrentFormat(const std::filesystem::path& path)
{
    DeleteContents();
    std::string bytes;
    FileCause cause = FileCause::None;
    // Too large and failed reads are reported and return false, with the document already emptied
    // by DeleteContents.
    switch (ReadWholeFile(path, bytes, cause)) {
    case FileRead::Read:
        break;
    case FileRead::TooLarge:
        Prompt().MessageBox(ApplicationTitle, TooLargeMessage(path.string()), MsgStyle::IconExclamation);
        return false;
    case FileRead::Failed:
        Prompt().MessageBox(ApplicationTitle, OpenFailureMessage(cause, path.string()), MsgStyle::IconExclamation);
        return false;
    }
    try {
        CArchiveReader archive(bytes);
        Serialize(archive);
    } catch (const CArchiveFormatError&) {
        DeleteContents();
        Prompt().MessageBox(ApplicationTitle, FormatMessage(path), MsgStyle::IconExclamation);
        return false;
    } catch (const CTallyvestException& error) {
        DeleteContents();
        Prompt().ErrorBox(error.kind, error.message);
        return false;
    } catch (const std::bad_alloc&) {
        DeleteContents();
        Prompt().MessageBox(ApplicationTitle, OutOfMemoryMessage(path.string(), false), MsgStyle::IconExclamation);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CTallyvestDoc::ReadOlderFormat(const std::filesystem::path& path, int version)
{
    std::string text;
    FileCause cause = FileCause::None;
    // Only a too-large file is reported here; any other failed read returns false with no message.
    const FileRead file = ReadWholeFile(path, text, cause);
    if (file == FileRead::TooLarge)
        Prompt().MessageBox(ApplicationTitle, TooLargeMessage(path.string()), MsgStyle::IconExclamation);
    if (file != FileRead::Read)
        return false;
    bool read = false;
    try {
        read = ReadOlderInventory(text, version, m_pricingDate, *m_bondList);
    } catch (const CTallyvestException&) {
        read = false;
    }
    if (!read) {
        Prompt().MessageBox("Invalid File Format", "Unable to open Tallyvest file.", MsgStyle::IconStop);
        return false;
    }
    // Set only after a successful read.
    m_fromOlderFormat = true;
    return true;
}

void CTallyvestDoc::CheckLoadedBonds()
{
    int errorCount = 0;
    int32_t i = 0;
    // The count is read again on each pass because removals shrink the list; i moves on only past
    // a kept bond.
    while (i < m_bondList->GetCount()) {
        const CBond* bond = m_bondList->GetAt(i);
        std::string errorText;
        if (CheckStoredBond(*bond, errorText)) {
            ++i;
            continue;
        }
        ++errorCount;
        Prompt().MessageBox("Open Error", errorText + "  Line " + std::to_string(errorCount + i) + ".", MsgStyle::Ok);
        m_bondList->RemoveAt(i);
    }
    if (errorCount > 0) {
        // The totals are summed once, after all removals.
        RebuildTotals(*m_bondList);
        Prompt().MessageBox("Open Incomplete",
                            "One or more errors occurred while opening the file.  Please check your data carefully.",
                            MsgStyle::IconInformation);
    }
}

void CTallyvestDoc::CheckPricingDate()
{
    // The bonds as read carry the figures of the saved month.
    m_pricedFor = m_pricingDate;
    const int32_t current = CurrentMonth();
    const CCRVManager& tables = CCRVManager::Instance();
    const int32_t first = tables.GetFirstMonth();
    const int32_t last = tables.GetLastMonth();
    const bool currentPriceable = current >= first && current <= last;
    std::string errorText;
    // A saved month the tables cannot price is replaced by PriceableMonth and repriced without
    // asking.
    if (m_pricingDate < first || m_pricingDate > last) {
        m_pricingDate = PriceableMonth(m_pricingDate);
        Prompt().MessageBox("Invalid Redemption Date",
                            "The redemption date of the saved inventory is invalid.  The inventory will be priced "
                            "for the date " +
                                MonthToText(m_pricingDate) + ".",
                            MsgStyle::IconExclamation);
        RepriceAll(errorText);
    } else if (currentPriceable && current != m_pricingDate && Settings().showCurrentDateNotice == "YES") {
        const Answer answer = CurrentDateNotice().Show();
        if (answer == Answer::Yes || answer == Answer::Ok) {
            m_pricingDate = current;
            RepriceAll(errorText);
        }
    }
}

bool CTallyvestDoc::OnOpenDocument(const std::filesystem::path& path)
{
    try {
        DeleteContents();
        SetModifiedFlag(false);
        // A nonzero result is an older format's version; zero means the current format.
        const int version = RecognizeFile(path);
        if (version != 0) {
            if (!ReadOlderFormat(path, version))
                return false;
        } else if (!ReadCurrentFormat(path)) {
            // The backup's name is the full path with BackupExtension appended; only a failed read
            // of the current format tries it, and only after the user agrees.
            std::filesystem::path backup = path;
            backup += BackupExtension;
            std::error_code ignored;
            if (!std::filesystem::exists(backup, ignored))
                return false;
            if (Prompt().MessageBox("Backup File Exists", "A backup file was found.  Would you like to open it?",
                                    MsgStyle::YesNo | MsgStyle::IconQuestion) != Answer::Yes)
                return false;
            if (!ReadCurrentFormat(backup))
                return false;
        }
        // Both checks run for every format and for the backup, and may reprice and set the
        // modified flag.
        CheckLoadedBonds();
        CheckPricingDate();
    } catch (const CTallyvestException& error) {
        DeleteContents();
        Prompt().ErrorBox(error.kind, error.message);
        return false;
    } catch (const std::bad_alloc&) {
        DeleteContents();
        Prompt().MessageBox(ApplicationTitle, OutOfMemoryMessage(path.string(), false), MsgStyle::IconExclamation);
        return false;
    } catch (const std::exception& error) {
        DeleteContents();
        Prompt().MessageBox(ApplicationTitle, "Unable to open '" + path.string() + "'.  " + error.what(),
                            MsgStyle::IconExclamation);
        return false;
    }
    // The path chosen is kept even when the backup was read, so a later save goes to the original
    // file.
    SetPathName(path);
    return true;
}

std::string CTallyvestDoc::ToBytes()
{
    CArchiveWriter archive;
    // A capacity estimate of 110 bytes a bond plus 16; the writer grows past it as needed.
    archive.Reserve(static_cast<size_t>(m_bondList->GetCount()) * 110 + 16);
    Serialize(archive);
    return archive.TakeBytes();
}

bool CTallyvestDoc::OnSaveDocument(const std::filesystem::path& path)
{
    std::string workingPath = path.string();
    // Without administrator rights under UAC, a path with "\PROGRAM FILES\" in any letter case is
    // refused before any bytes are made.
    if (Uac().IsUacEnabled() && !Uac().IsRunAsAdmin()) {
        workingPath = ToUpperAscii(workingPath);
        if (workingPath.find("\\PROGRAM FILES\\") != std::string::npos) {
            Prompt().MessageBox(ApplicationTitle, ProgramFilesMessage, MsgStyle::IconExclamation);
            return false;
        }
    }
    const bool isBackup = workingPath.size() >= 3 && workingPath.ends_with("bak");
    const std::filesystem::path backup = workingPath + BackupExtension;
    std::string bytes;
    // A file whose path ends in "bak" gets no backup of its own.
    bool writeBackup = !isBackup;
    try {
        bytes = ToBytes();
        // While the file being replaced is not an inventory, its backup may be the only readable
        // copy of what it held: the save leaves that backup alone.
        std::error_code ignored;
        if (writeBackup && std::filesystem::exists(backup, ignored) && !HoldsInventoryOrNothing(path) &&
            HoldsInventoryOrNothing(backup))
            writeBackup = false;
    } catch (const std::bad_alloc&) {
        Prompt().MessageBox(ApplicationTitle, OutOfMemoryMessage(path.string(), true), MsgStyle::IconExclamation);
        return false;
    }
    FileCause cause = FileCause::None;
    // The backup gets the same bytes as the file and is written first.
    if (writeBackup)
        WriteFileAtomically(backup, bytes, cause); // a failed backup is ignored
    if (!WriteFileAtomically(path, bytes, cause)) {
        Prompt().MessageBox(ApplicationTitle, SaveFailureMessage(cause, path.string()), MsgStyle::IconExclamation);
        return false;
    }
    // The flag is cleared and the path set only once the file itself is written.
    SetModifiedFlag(false);
    SetPathName(path);
    return true;
}

} // namespace tv
