#pragma once

#include "engine/BondList.h"
#include "engine/BondStatus.h"
#include "platform/ProgressWindow.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

class CArchiveReader;
class CArchiveWriter;

// What changed, as the document tells its views after each change.
enum UpdateHint : int {
    HintBondAdded = 0,    // object: the new bond
    HintBondsDeleted = 1, // no object; the positions removed come with the hint
    HintBondChanged = 2,  // object: the changed bond
    HintSorted = 3,       // object: the first bond of the list
    HintRepriced = 4,     // object: the first bond of the list
    HintUndone = 5,       // object: the first bond of the list
};

// A view of a document. The object is null for HintBondsDeleted, and for the first-bond hints
// when the list is empty. `removed` holds, for HintBondsDeleted only, the 0-based positions the
// bonds had before they went (ascending); it is empty for every other hint.
class IDocumentObserver {
public:
    virtual ~IDocumentObserver() = default;
    virtual void OnUpdate(UpdateHint hint, const CBond* bond, std::span<const int32_t> removed) = 0;
    // Sent before a sort or an undo puts the bonds in another order, while the list is still as
    // the view shows it, so a view can keep its selection on the same bonds.
    virtual void OnBeforeReorder() {}
    // Sent each time the modified flag is set (after every change) and when it is cleared (a save
    // or a read), so a watcher can keep a copy of the unsaved work.
    virtual void OnModifiedFlag(bool /*modified*/) {}
};

// One inventory: its bonds and the month they are priced for. Every change goes through the
// operations below; each one prices through the bond engine, keeps the list's totals current,
// marks the document modified and tells the observers. Operations never show a message: a
// refusal comes back in `errorText`, which is left alone otherwise. Only the open and save
// operations show message boxes (through tv::Prompt()).
class CTallyvestDoc {
public:
    CTallyvestDoc();
    ~CTallyvestDoc();
    CTallyvestDoc(const CTallyvestDoc&) = delete;
    CTallyvestDoc& operator=(const CTallyvestDoc&) = delete;

    // Views. The document does not own its observers.
    void AddObserver(IDocumentObserver* observer);
    void RemoveObserver(IDocumentObserver* observer);
    void UpdateAllViews(UpdateHint hint, const CBond* bond, std::span<const int32_t> removed = {});
    void BeforeReorderAllViews();

    // Refuses an issue month more than five years after the pricing date, otherwise validates
    // and prices a new bond and appends it.
    void AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination, int32_t issueDate,
                 double deferredInterest, BondStatus status, int32_t retireDate, std::string& errorText);
    // AddBond with the source's inputs; the bond is priced afresh for this document's month.
    void AddBondCopy(const CBond& source, std::string& errorText);
    // Deletes the bonds at these 0-based positions (ascending), keeping an undo copy. The hint
    // names the positions that held a bond.
    void DeleteBonds(const std::vector<int32_t>& positions, ParentWindow parent = nullptr);
    // Sets the bond at `position` anew; "Bond not found" when there is none.
    void ChangeBond(const std::string& serialNumber, const std::string& series, int32_t denomination, int32_t issueDate,
                    double deferredInterest, BondStatus status, int32_t retireDate, std::string& errorText,
                    int32_t position);
    // Sorts by up to three keys (CBondList::Sort), keeping an undo copy.
    void SortBonds(int32_t key1, int32_t key2, int32_t key3, bool explicitDirections, bool ascending1, bool ascending2,
                   bool ascending3, ParentWindow parent = nullptr);
    // Puts back the list kept before the last delete or sort.
    void UndoLastChange(ParentWindow parent = nullptr);
    // Reprices every bond for the document's month; `errorText` ends with the last refusal. Sends
    // HintRepriced only when called with a parent (the open operation calls it without one).
    // A table that cannot be used (CTallyvestException) leaves every bond as it was and is passed
    // on. A new month goes through SetPricingDate, which keeps the month it had then.
    void RepriceAll(std::string& errorText, ParentWindow parent = nullptr);

    // A move of the bonds' pricing month to a later one: from the month they were priced for to
    // the month a reprice priced them for. A reprice to a later month keeps its move until the
    // program takes it (once) to show what changed in between; a reprice to the same or an
    // earlier month drops any move not yet taken, and so does emptying the document.
    struct PricingMove {
        int32_t from = -1;
        int32_t to = -1;
    };
    std::optional<PricingMove> TakeLaterMove();
    // The last move to a later month, taken or not, for showing its summary again.
    std::optional<PricingMove> LastLaterMove() const { return m_lastLaterMove; }

    // The file operations. Each returns success.
    bool OnNewDocument();
    bool OnOpenDocument(const std::filesystem::path& path);
    bool OnSaveDocument(const std::filesystem::path& path);
    // Reads a "TVX 1", "TVX 2" or "TVX 3" text file into the empty document.
    bool ReadOlderFormat(const std::filesystem::path& path, int version);
    // Removes and reports the loaded bonds whose issue month breaks the series rules.
    void CheckLoadedBonds();
    // Corrects a pricing date the tables cannot price, or offers the current month.
    void CheckPricingDate();
    // The current format: the pricing date, then the bond list.
    void Serialize(CArchiveWriter& archive);
    void Serialize(CArchiveReader& archive);
    // The bytes a save writes: the current format of the whole document.
    std::string ToBytes();
    // Empties the four lists and the pricing date, as before a read.
    void DeleteContents();

    // The framework's part: modified flag, path and title.
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    const std::filesystem::path& GetPathName() const { return m_pathName; }
    // Sets the path and makes the title its file name.
    void SetPathName(const std::filesystem::path& path);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    // What views, reports, exports and dialogs read. The lists change only through the operations.
    const CBondList& GetBondList() const { return *m_bondList; } // the inventory's bonds, in display order
    int32_t GetPricingDate() const { return m_pricingDate; }     // the month every bond is priced for
    const CBondList& GetUndoList() const { return *m_undoList; } // the list before the last undoable change
    // Copies of the bonds of the report being prepared: the report code fills and empties it, and
    // the document keeps it for as long as it lives.
    const CBondList& GetReportList() const { return *m_reportList; }
    CBondList& ReportList() { return *m_reportList; }
    // The progress window long operations show; a test gives it a recording double.
    IProgressWindow& Progress() { return *m_progressWindow; }
    void SetProgressWindow(std::unique_ptr<IProgressWindow> window) { m_progressWindow = std::move(window); }
    // True when read from a "TVX 1", "TVX 2" or "TVX 3" file.
    bool IsFromOlderFormat() const { return m_fromOlderFormat; }

    // Sets the month every bond is priced for and reprices them all, as the view's pricing-date
    // field does: the same month changes nothing; a month the tables cannot price is refused with
    // the bond record's date message in `errorText`, and nothing changes. Otherwise `errorText`
    // ends with the last refused bond (which keeps its figures) and the views get HintRepriced. A
    // table that cannot be used (CTallyvestException) leaves the bonds and the month as they were
    // and is passed on.
    enum class PricingChange { Unchanged, Refused, Repriced };
    PricingChange SetPricingDate(int32_t month, std::string& errorText, ParentWindow parent = nullptr);

    // The clipboard's transfer. The bytes of copies of the bonds at these 0-based positions
    // (a position that holds no bond is skipped).
    std::string CopyBondsToTransfer(std::span<const int32_t> positions);
    // Reads a block of copied bonds into the transfer list, priced for this document's month; a
    // damaged or foreign block leaves the list empty and returns false.
    bool ReadTransferBlock(std::string_view block, std::string& errorText);
    // The bonds read from the clipboard, which a paste adds one by one (AddBondCopy).
    const CBondList& GetTransferList() const { return *m_transferList; }
    void ClearTransfer();

    // Replaces the undo copy with a copy of every bond, before a change that Undo takes back.
    void CopyBondsToUndo();
    // One Undo for a change made of many additions (a paste of text): Begin keeps the list for
    // Undo and holds on to the undo copy it replaced, which End puts back when nothing was added.
    void BeginUndoableBatch();
    void EndUndoableBatch(bool added);
    // Whether Undo has something to take back: an undo copy, or bonds added to an empty list.
    bool CanUndo() const { return !m_undoList->IsEmpty() || m_undoToEmpty; }

protected:
    // For test doubles that build a state no operation makes (a bond that breaks the rules, as a
    // damaged file holds one, or a month set without a reprice): the list and the month as they
    // are, with no check, undo or hint. The program never derives from the document.
    CBondList& BondListForTest() { return *m_bondList; }
    void SetPricingDateForTest(int32_t month) { m_pricingDate = month; }

private:
    bool ReadCurrentFormat(const std::filesystem::path& path);
    // RepriceAll; `fromView` sends HintRepriced and counts the bar as a view's reprice does.
    void Reprice(std::string& errorText, ParentWindow parent, bool fromView);

    std::unique_ptr<CBondList> m_bondList;
    std::unique_ptr<CBondList> m_transferList; // bonds on their way from the clipboard
    std::unique_ptr<CBondList> m_undoList;     // empty: no undo
    bool m_undoToEmpty = false;                // Undo brings back an empty list (bonds were added to one)
    std::unique_ptr<CBondList> m_batchUndo;    // the undo copy a batch replaced
    bool m_batchUndoToEmpty = false;
    int32_t m_pricingDate = -1;
    std::unique_ptr<CBondList> m_reportList;
    std::unique_ptr<IProgressWindow> m_progressWindow; // never empty while the document lives
    bool m_fromOlderFormat = false;
    std::vector<IDocumentObserver*> m_observers;
    int32_t m_pricedFor = -1; // the month the bonds' figures are for; -1 before any
    std::optional<PricingMove> m_laterMove;
    std::optional<PricingMove> m_lastLaterMove;
    bool m_modified = false;
    std::filesystem::path m_pathName;
    std::string m_title;
};

} // namespace tv
