#pragma once

namespace tv::ui::cmd {

// File
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrintSetup = 57606;
constexpr int FilePrint = 32810;
constexpr int FilePrintPreview = 57609;
constexpr int FileMru1 = 57616; // the six recent files follow
constexpr int AppExit = 57665;
constexpr int FileImport = 32771;
constexpr int FileExport = 32772;
// Edit and Bond
constexpr int EditUndo = 57643;
constexpr int EditCut = 57635;
constexpr int EditCopy = 57634;
constexpr int EditPaste = 57637;
constexpr int EditDelete = 32798;
constexpr int EditSelectAll = 57642;
constexpr int EditDetail = 32807;
constexpr int MarkCashed = 32805;
constexpr int MarkExchanged = 32812;
constexpr int Sort = 32773;
// View
constexpr int ViewToolBar = 59392;
constexpr int ViewStatusBar = 59393;
constexpr int ViewNoteDesc = 32818;
constexpr int ViewValueHistory = 32830;
constexpr int ViewSinceSummary = 32840;
// Reports
constexpr int ReportAccrual = 32778;
constexpr int ReportCurrentIncome = 32779;
constexpr int ReportTooNew = 32780;
constexpr int ReportPenalty = 32813;
constexpr int ReportNoLongerEarning = 32781;
constexpr int ReportTaxExempt = 32783;
constexpr int ReportCashed = 32815;
constexpr int ReportExchanged = 32816;
constexpr int ReportYearToDate = 32821;
constexpr int ReportSelected = 32823;
constexpr int ReportActive = 32784;
constexpr int ReportOpenInventories = 32814;
// Tools
constexpr int EasyInventory = 32775;
constexpr int RedemptionValues = 32776;
constexpr int Options = 32777;
constexpr int CashInPlan = 32841;
// Window
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int NextPane = 57680;       // the next pane: the inventory's form, its list, the note legend (F6)
constexpr int PrevPane = 57681;       // the same backwards (Shift+F6)
constexpr int WindowNext = 32950;     // the next inventory window (Ctrl+F6, Ctrl+Tab)
constexpr int WindowPrevious = 32951; // the previous one (Ctrl+Shift+F6, Ctrl+Shift+Tab)
constexpr int WindowMaximize = 32952;
constexpr int WindowRestore = 32953;
// Help
constexpr int HelpFinder = 57667;
constexpr int ContextHelp = 57669;
constexpr int Help = 57670;
constexpr int AppAbout = 32824;
// Legend bar buttons
constexpr int LegendPrevious = 1247;
constexpr int LegendNext = 1248;

} // namespace tv::ui::cmd
