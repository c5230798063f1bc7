/*
 * Builds many bonds of one series at once. The dialog collects a series, denominations, an
 * issue-month range, a purchase frequency and a target, and validates them in CheckEntries. It
 * then calls the document's AddBond once per month, round and chosen denomination, under a
 * progress bar. The chosen series enables only its permitted denomination boxes, and m_chosen
 * mirrors the boxes the user clicks. When a new inventory is chosen, the frame runs File New and
 * the dialog fills the view that becomes current.
 */
#include "ui/dialogs/EasyInventoryDialog.h"

#include "controls/DialogUnits.h"
#include "controls/OXMaskedEdit.h"
#include "controls/OXSeparator.h"
#include "controls/ParentWindow.h"
#include "controls/RadioTabStop.h"
#include "controls/WaitCursor.h"
#include "ui/inventory/SeriesLists.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/HelpTopics.h"
#include "ui/shell/MainWindow.h"

#include "document/TallyvestDoc.h"
#include "engine/Bond.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/SeriesRules.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string>

namespace tv::ui {

namespace {

struct DenominationBox {
    int dollars;
    const char* text;
    int x, y, width;
};
// The index order here is the index of m_boxes and m_chosen; x, y and width are the dialog units
// of each check box.
constexpr DenominationBox Boxes[CEasyInventoryDialog::DenominationCount] = {
    {10, "$10", 111, 26, 28},        {25, "$25", 111, 41, 28},      {50, "$50", 111, 56, 28},
    {75, "$75", 111, 71, 28},        {100, "$100", 111, 86, 32},    {200, "$200", 157, 26, 32},
    {500, "$500", 157, 41, 32},      {1000, "$1,000", 157, 56, 38}, {5000, "$5,000", 157, 71, 38},
    {10000, "$10,000", 157, 86, 42},
};

// The denominations a series was sold in, among the ten boxes.
bool Permitted(const QString& code, int dollars)
{
    // An unknown series permits no denomination, so every box is disabled.
    const SeriesInfo* series = FindSeries(code.toStdString());
    return series && std::ranges::find(series->denominations, dollars) != series->denominations.end();
}

void Warn(const char* caption, const std::string& text)
{
    Prompt().MessageBox(caption, text, MsgStyle::Ok | MsgStyle::IconExclamation);
}

} // namespace

CEasyInventoryDialog::CEasyInventoryDialog(IMainWindow* frame, CTallyvestView* activeView, QWidget* parent)
    : QDialog(parent), m_frame(frame), m_activeView(activeView)
{
    setObjectName("EasyInventoryDialog");
    setWindowTitle("Easy Inventory Builder");
    CreateControls();
    m_series->addItems(SeriesDisplayNames());
    m_series->setCurrentText("MM Bond");
    // setCurrentText does not emit activated, so the box states are set by calling OnSeriesChosen
    // directly.
    OnSeriesChosen();
    // Monthly is the default; its toggled handler is already connected and sets one bond per
    // month.
    m_frequency[2]->setChecked(true);
    if (m_activeView) {
        m_addToActive->setChecked(true);
    } else {
        // With no active inventory, only a new one can be the target.
        m_addToActive->setEnabled(false);
        m_newInventory->setChecked(true);
    }
    // OK stays disabled until a denomination box is clicked; CheckEntries still refuses when none
    // is chosen.
    m_ok->setEnabled(false);
}

void CEasyInventoryDialog::CreateControls()
{
    const CDialogUnits du(*this);
    du.FixSize(*this, 214, 238);
    const auto header = [&](const QString& caption, int y) {
        auto* separator = new COXSeparator(caption, this);
        separator->SetTextColor(COXSeparator::ActiveCaptionColor());
        du.Place(separator, 7, y, 200, 9);
        return separator;
    };
    const auto label = [&](const QString& text, int x, int y, int width) {
        auto* shown = new QLabel(text, this);
        du.Place(shown, x, y, width, 8);
        return shown;
    };

    COXSeparator* bondHeader = header("Bond Information", 7);
    QLabel* seriesLabel = label("Series", 22, 44, 64);
    m_series = new QComboBox(this);
    m_series->setObjectName("Series");
    seriesLabel->setBuddy(m_series);
    m_series->setAccessibleName(seriesLabel->text());
    bondHeader->Heads({m_series});
    du.Place(m_series, 20, 53, 69, 12);
    connect(m_series, &QComboBox::activated, this, &CEasyInventoryDialog::OnSeriesChosen);
    auto* group = new QGroupBox("Denominations", this);
    du.Place(group, 107, 17, 94, 82);
    for (int i = 0; i < DenominationCount; ++i) {
        m_boxes[i] = new QCheckBox(Boxes[i].text, this);
        m_boxes[i]->setObjectName(QString("Denomination%1").arg(Boxes[i].dollars));
        m_boxes[i]->setAccessibleDescription(group->title());
        // Six extra units of width leave room for the box beside the text.
        du.Place(m_boxes[i], Boxes[i].x, Boxes[i].y, Boxes[i].width + 6, 10);
        // clicked fires only on user clicks, which is why OnSeriesChosen clears m_chosen itself
        // when it unchecks a box.
        connect(m_boxes[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            m_chosen[i] = checked;
            m_ok->setEnabled(true);
        });
    }

    COXSeparator* datesHeader = header("Issue Dates", 107);
    QLabel* startLabel = label("Start Date", 56, 116, 35);
    m_start = new COXMaskedEdit(this);
    m_start->setObjectName("StartDate");
    m_start->SetMask("##/####");
    du.Place(m_start, 55, 125, 37, 12);
    label("thru", 91, 128, 29)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QLabel* endLabel = label("End Date", 122, 116, 33);
    m_end = new COXMaskedEdit(this);
    m_end->setObjectName("EndDate");
    m_end->SetMask("##/####");
    du.Place(m_end, 120, 125, 37, 12);
    startLabel->setBuddy(m_start);
    endLabel->setBuddy(m_end);
    datesHeader->Heads({m_start, m_end});

    COXSeparator* frequencyHeader = header("Purchase Frequency", 143);
    const char* frequencies[3] = {"Weekly (4 bonds/month)", "Biweekly (2 bonds/month)", "Monthly (1 bond/month)"};
    const int perMonth[3] = {4, 2, 1};
    auto* frequencyGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_frequency[i] = new QRadioButton(frequencies[i], this);
        du.Place(m_frequency[i], 57, 156 + i * 9, 100, 10);
        frequencyGroup->addButton(m_frequency[i]);
        frequencyHeader->Heads({m_frequency[i]});
        // The per-month count is captured by value; only the button turning on updates it.
        connect(m_frequency[i], &QRadioButton::toggled, this, [this, bonds = perMonth[i]](bool on) {
            if (on)
                m_bondsPerMonth = bonds;
        });
    }

    COXSeparator* resultsHeader = header("Results", 188);
    auto* resultGroup = new QButtonGroup(this);
    m_addToActive = new QRadioButton("Add to Active Inventory", this);
    m_addToActive->setObjectName("AddToActive");
    du.Place(m_addToActive, 11, 199, 94, 10);
    m_newInventory = new QRadioButton("Create a New Inventory", this);
    m_newInventory->setObjectName("NewInventory");
    du.Place(m_newInventory, 111, 200, 94, 10);
    resultGroup->addButton(m_addToActive);
    resultGroup->addButton(m_newInventory);
    resultsHeader->Heads({m_addToActive, m_newInventory});
    // Tab reaches each group of choices once, on its checked choice.
    OneTabStop(*frequencyGroup);
    OneTabStop(*resultGroup);

    m_ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("Help", this);
    m_ok->setDefault(true);
    int x = 27;
    for (QPushButton* button : {m_ok, cancel, help}) {
        button->setObjectName(button->text());
        du.Place(button, x, 217, 50, 14);
        x += 54;
    }
    connect(m_ok, &QPushButton::clicked, this, &CEasyInventoryDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CEasyInventoryDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, HelpTopic::EasyInventory); });
}

void CEasyInventoryDialog::OnSeriesChosen()
{
    const QString code = SeriesCodeOfDisplayName(m_series->currentText());
    for (int i = 0; i < DenominationCount; ++i) {
        const bool permitted = Permitted(code, Boxes[i].dollars);
        // A permitted box keeps its state when the series changes; a refused one is unchecked and
        // forgotten.
        if (!permitted) {
            m_boxes[i]->setChecked(false);
            m_chosen[i] = false;
        }
        m_boxes[i]->setEnabled(permitted);
    }
}

bool CEasyInventoryDialog::CheckEntries(const std::string& series, int start, int end)
{
    // The checks run in order and stop at the first failure: denominations, start, end, order of
    // dates, range, then series rules.
    if (std::none_of(std::begin(m_chosen), std::end(m_chosen), [](bool chosen) { return chosen; })) {
        Warn("Invalid Denomination", "Please choose a denomination.");
        return false;
    }
    // A month of -1 is reported as a missing date.
    if (start == -1) {
        Warn("Invalid Issue Date", "Please specify a beginning issue date.");
        return false;
    }
    if (end == -1) {
        Warn("Invalid Issue Date", "Please specify an ending issue date");
        return false;
    }
    if (start > end) {
        Warn("Invalid Issue Date", "The starting issue date cannot be greater than the ending issue date.");
        return false;
    }
    // The limit is measured from the active inventory's pricing date when it has one, otherwise
    // from the current month, even when a new inventory is the target.
    const int reference = m_activeView && m_activeView->GetDocument().GetPricingDate() != -1
                              ? m_activeView->GetDocument().GetPricingDate()
                              : CurrentMonth();
    // Months count as integers, so 60 is five years: with the reference at month 600, an end of
    // 660 passes and 661 fails.
    if (end - reference > 60) {
        Warn("Invalid Issue Date Range",
             "Issue date range cannot exceed five years beyond the inventory pricing date (" + MonthToText(reference) +
                 ")");
        return false;
    }
    std::string errors;
    // Both ends of the range are checked for each chosen denomination, and every failure adds its
    // message on a new line, so one warning lists them all.
    for (int i = 0; i < DenominationCount; ++i) {
        std::string message;
        if (m_chosen[i] && (!CheckIssueMonth(series, Boxes[i].dollars, start, message) ||
                            !CheckIssueMonth(series, Boxes[i].dollars, end, message)))
            errors += "\n" + message;
    }
    if (!errors.empty()) {
        Warn("Invalid Combination", "The following errors occurred:\n\n" + errors);
        return false;
    }
    return true;
}

void CEasyInventoryDialog::accept()
{
    const std::string series = SeriesCodeOfDisplayName(m_series->currentText()).toStdString();
    const int start = TextToMonth(m_start->GetText().toStdString());
    const int end = TextToMonth(m_end->GetText().toStdString());
    if (!CheckEntries(series, start, end))
        return;
    CTallyvestView* target = m_activeView;
    // For a new inventory, the target is whatever view File New leaves current in the frame's
    // context.
    if (m_newInventory->isChecked()) {
        target = nullptr;
        if (m_frame) {
            m_frame->RunCommand(cmd::FileNew);
            target = m_frame->Context().view;
        }
    }
    // No target means no frame or no new view; the dialog then stays open with nothing added.
    if (!target)
        return;
    CTallyvestDoc& doc = target->GetDocument();
    // std::count on the bools counts the true entries, that is, the chosen denominations.
    const int chosen = static_cast<int>(std::count(std::begin(m_chosen), std::end(m_chosen), true));
    CWaitCursor wait;
    // The total is months times chosen denominations, clamped to fit uint16_t: 24 months with 3
    // denominations gives 72.
    doc.Progress().Open("Building Inventory - Please Wait...",
                        static_cast<uint16_t>(std::min((end - start + 1) * chosen, 65535)), ParentOf(this));
    try {
        // Bonds are added month by month, and each round of a month adds one bond per chosen
        // denomination; weekly runs four rounds.
        for (int month = start; month <= end; ++month)
            for (int round = 0; round < m_bondsPerMonth; ++round)
                for (int i = 0; i < DenominationCount; ++i) {
                    if (!m_chosen[i])
                        continue;
                    std::string refused; // a refused bond is skipped without a message
                    // Only a CTallyvestException ends the loop; the progress bar steps after every
                    // call.
                    doc.AddBond("", series, Boxes[i].dollars, month, 0.0, BondStatus::Active, -1, refused);
                    doc.Progress().Step();
                }
    } catch (const CTallyvestException& error) {
        // The progress bar is closed and the cursor popped before the error box, and the dialog
        // stays open.
        doc.Progress().Close();
        wait.Restore();
        Prompt().ErrorBox(error.kind, error.message);
        return;
    }
    doc.Progress().Close();
    wait.Restore();
    // Accepts only after the whole range was added.
    QDialog::accept();
}

} // namespace tv::ui
