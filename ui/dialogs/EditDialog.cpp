/*
 * Builds and runs the Edit Detail dialog for one bond of a document's inventory. The constructor
 * takes the document and the view's first selected row, creates every control, then Open loads
 * that bond into them. User edits set m_changed through signal connections. Apply saves only when
 * something changed, and OK saves and closes only if the save is not refused. Save checks the
 * dates, the holding period and duplicate serials, takes an undo copy, calls the document's
 * ChangeBond, then refills the read-only figures from the stored bond. m_seriesCode and
 * m_denominationText hold the last choices, so picking the item already shown is not counted as a
 * change.
 */
#include "ui/dialogs/EditDialog.h"

#include "controls/DialogUnits.h"
#include "controls/ExactComboEntry.h"
#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "controls/OXSeparator.h"
#include "controls/WheelGuard.h"
#include "ui/inventory/NoteDescription.h"
#include "ui/inventory/RetireRules.h"
#include "ui/inventory/SeriesLists.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/shell/HelpTopics.h"

#include "document/DuplicateSerials.h"
#include "document/TallyvestDoc.h"
#include "engine/Bond.h"
#include "engine/BondColumns.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <utility>

namespace tv::ui {

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Warn is for input the user can correct, and the dialog stays open. Stop, below, reports that a
// bond could not be read or written.
void Warn(const char* caption, const std::string& text)
{
    Prompt().MessageBox(caption, text, MsgStyle::Ok | MsgStyle::IconExclamation);
}

void Stop(const char* caption, const std::string& text)
{
    Prompt().MessageBox(caption, text, MsgStyle::Ok | MsgStyle::IconStop);
}

// The figures of the Detail Information boxes, left to right and top to bottom; none stands for
// the pricing date, which is the inventory's.
constexpr std::optional<BondColumnId> kDetailFigures[9] = {
    BondColumnId::Price,
    BondColumnId::Interest,
    BondColumnId::Value,
    BondColumnId::Rate,
    BondColumnId::Yield,
    std::nullopt,
    BondColumnId::NextInterestDate,
    BondColumnId::FinalMaturityDate,
    BondColumnId::YtdInterest,
};

} // namespace

// With a null view, m_doc stays null and m_row stays -1, so Open shows its failure message and
// Save refuses.
CEditDialog::CEditDialog(CTallyvestView* view, QWidget* parent) : QDialog(parent)
{
    setObjectName("EditDialog");
    setWindowTitle("Edit Detail");
    if (view) {
        m_doc = &view->GetDocument();
        m_row = view->List()->FirstSelectedRow();
    }
    // The controls must exist before Open fills them.
    CreateControls();
    Open();
}

void CEditDialog::CreateControls()
{
    // All positions and sizes below are in dialog units handled by du; the dialog is fixed at 329
    // by 231 of them.
    const CDialogUnits du(*this);
    du.FixSize(*this, 329, 231);
    // A section header is a separator in the active caption colour, spanning the dialog's width at
    // height y.
    const auto header = [&](const QString& caption, int y) {
        auto* separator = new COXSeparator(caption, this);
        separator->SetTextColor(COXSeparator::ActiveCaptionColor());
        du.Place(separator, 7, y, 315, 9);
        return separator;
    };
    const auto label = [&](const QString& text, int x, int y, int width) {
        auto* shown = new QLabel(text, this);
        du.Place(shown, x, y, width, 8);
        return shown;
    };

    COXSeparator* editHeader = header("Edit Information", 7);
    QLabel* seriesLabel = label("Series", 14, 16, 69);
    m_series = new QComboBox(this);
    m_series->setObjectName("Series");
    du.Place(m_series, 14, 24, 69, 12);
    QLabel* denominationLabel = label("Denomination", 88, 16, 48);
    m_denomination = new QComboBox(this);
    m_denomination->setObjectName("Denomination");
    CExactComboEntry::Install(m_denomination);
    du.Place(m_denomination, 88, 24, 48, 12);
    QLabel* serialLabel = label("Serial Number", 141, 16, 71);
    m_serial = new COXMaskedEdit(this);
    m_serial->setObjectName("SerialNumber");
    m_serial->SetUpperCase(true);
    // Serial numbers are capped at 13 characters and set to upper case.
    m_serial->setMaxLength(13);
    du.Place(m_serial, 141, 24, 71, 12);
    QLabel* issueLabel = label("Issue Date", 217, 16, 37);
    m_issueDate = new COXMaskedEdit(this);
    m_issueDate->setObjectName("IssueDate");
    m_issueDate->setAlignment(Qt::AlignCenter);
    du.Place(m_issueDate, 217, 24, 37, 12);
    QLabel* deferredLabel = label("Deferred Interest", 259, 16, 60);
    m_deferred = new COXNumericEdit(this);
    m_deferred->setObjectName("DeferredInterest");
    m_deferred->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Deferred interest takes at most five integer digits.
    m_deferred->SetMaxIntegerDigits(5);
    du.Place(m_deferred, 259, 24, 56, 12);
    // Each label names its field; a box is named by its label, never by the value it shows.
    seriesLabel->setBuddy(m_series);
    denominationLabel->setBuddy(m_denomination);
    serialLabel->setBuddy(m_serial);
    issueLabel->setBuddy(m_issueDate);
    deferredLabel->setBuddy(m_deferred);
    m_series->setAccessibleName(seriesLabel->text());
    m_denomination->setAccessibleName(denominationLabel->text());
    editHeader->Heads({m_series, m_denomination, m_serial, m_issueDate, m_deferred});

    COXSeparator* retireHeader = header("Cash/Exchange Information", 40);
    du.Place(new QGroupBox(this), 14, 47, 138, 30);
    m_cashed = new QCheckBox("Mark as Cashed", this);
    m_cashed->setObjectName("MarkCashed");
    du.Place(m_cashed, 18, 54, 67, 10);
    m_exchanged = new QCheckBox("Mark as Exchanged", this);
    m_exchanged->setObjectName("MarkExchanged");
    du.Place(m_exchanged, 18, 64, 79, 10);
    // The retired-date label is kept as a member because its text follows the chosen status:
    // Cashed Date, Exchanged Date or Date.
    m_retiredLabel = label("Retired Date", 95, 52, 53);
    m_retiredLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_retiredDate = new COXMaskedEdit(this);
    m_retiredDate->setObjectName("RetiredDate");
    m_retiredDate->setAlignment(Qt::AlignCenter);
    du.Place(m_retiredDate, 102, 60, 37, 12);
    m_retiredLabel->setBuddy(m_retiredDate);
    retireHeader->Heads({m_cashed, m_exchanged, m_retiredDate});

    COXSeparator* detailHeader = header("Detail Information", 81);
    struct Detail {
        const char* label;
        int x, y;
        Qt::Alignment alignment;
    };
    // Each place matches the entry of kDetailFigures at the same index. Price is at (14, 99), and
    // the pricing-date slot, index 5, is at (14, 124).
    const std::pair<int, int> places[9] = {{14, 99},  {75, 99},  {137, 99},  {198, 99}, {259, 99},
                                           {14, 124}, {75, 124}, {137, 124}, {259, 124}};
    Detail details[9]{};
    for (int i = 0; i < 9; ++i) {
        // Right-aligned columns get right alignment and every other figure is centred. The slot
        // without a column is labelled Pricing Date and is centred.
        const BondColumn* column = kDetailFigures[i] ? &GetBondColumn(*kDetailFigures[i]) : nullptr;
        const bool right = column && column->alignment == ColumnAlignment::Right;
        details[i] = {column ? column->name : "Pricing Date", places[i].first, places[i].second,
                      right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter};
    }
    for (int i = 0; i < 9; ++i) {
        // Each label sits 8 units above its box.
        QLabel* detailLabel = label(details[i].label, details[i].x, details[i].y - 8, 66);
        m_details[i] = new QLineEdit(this);
        detailLabel->setBuddy(m_details[i]);
        detailHeader->Heads({m_details[i]});
        m_details[i]->setReadOnly(true);
        // The figures are read-only and take no focus, so Tab moves only between the editable
        // controls.
        m_details[i]->setFocusPolicy(Qt::NoFocus);
        m_details[i]->setAlignment(details[i].alignment);
        du.Place(m_details[i], details[i].x, details[i].y, 56, 12);
    }
    QLabel* notesLabel = label("Note(s)", 14, 141, 60);
    m_notes = new QLabel(this);
    m_notes->setObjectName("Notes");
    m_notes->setAccessibleName(notesLabel->text());
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    detailHeader->Heads({m_notes});
    m_notes->setWordWrap(true);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    du.Place(m_notes, 14, 150, 302, 43);

    du.Place(new COXSeparator(QString(), this), 7, 196, 315, 9);
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    m_apply = new QPushButton("Apply", this);
    auto* help = new QPushButton("Help", this);
    ok->setDefault(true);
    int x = 59;
    // Buttons are 50 units wide at steps of 54 from x = 59, giving 59, 113, 167 and 221. Each
    // one's object name is its caption.
    for (QPushButton* button : {ok, cancel, m_apply, help}) {
        button->setObjectName(button->text());
        du.Place(button, x, 210, 50, 14);
        x += 54;
    }
    // OK goes through the overridden accept, which saves first when something changed.
    connect(ok, &QPushButton::clicked, this, &CEditDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CEditDialog::reject);
    // Apply leaves the dialog open. After a refused save m_changed stays set, so OK will try
    // again.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (m_changed)
            Save();
    });
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, HelpTopic::EditDetail); });

    IgnoreWheelWithoutFocus(m_series);
    IgnoreWheelWithoutFocus(m_denomination);
    // QComboBox emits activated only for a choice made by the user, so the setCurrentIndex calls
    // in Open do not mark the bond as changed.
    connect(m_series, &QComboBox::activated, this, &CEditDialog::OnSeriesChosen);
    connect(m_denomination, &QComboBox::activated, this, [this] {
        // Picking the denomination already shown changes nothing.
        if (m_denomination->currentText() != m_denominationText)
            SetChanged();
        m_denominationText = m_denomination->currentText();
    });
    // QLineEdit emits textChanged for text set from code too. This is why Open and Save clear
    // m_changed only after they have filled the fields.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{m_serial, m_issueDate, m_deferred, m_retiredDate})
        connect(field, &QLineEdit::textChanged, this, &CEditDialog::SetChanged);
    // clicked is not emitted by setChecked, so FillFromBond's updates do not reach OnMarkClicked.
    connect(m_cashed, &QCheckBox::clicked, this, [this] { OnMarkClicked(m_cashed); });
    connect(m_exchanged, &QCheckBox::clicked, this, [this] { OnMarkClicked(m_exchanged); });
}

void CEditDialog::Open()
{
    // If there is no document or no bond at m_row, opening ends with a message and the fields stay
    // empty.
    const CBond* bond = m_doc ? m_doc->GetBondList().GetAt(m_row) : nullptr;
    if (!bond) {
        Stop("Edit Failed", "Unable to retrieve bond information.");
        return;
    }
    // The pricing date at opening is kept as the default retired date that OnMarkClicked offers.
    m_pricingDateAtOpening = m_doc->GetPricingDate();
    const QString code = Text(bond->GetSeries());
    m_series->addItems(SeriesDisplayNames());
    // Display names are matched by series code. If none maps to the bond's code, the combo stays
    // on its first item.
    for (int i = 0; i < m_series->count(); ++i)
        if (SeriesCodeOfDisplayName(m_series->itemText(i)) == code)
            m_series->setCurrentIndex(i);
    m_seriesCode = code;
    FillDenominations(code);
    // A denomination the list lacks gives findText -1, which leaves the combo with no current
    // item.
    m_denomination->setCurrentIndex(m_denomination->findText(Text(bond->GetDenominationText(false, false))));
    m_denominationText = m_denomination->currentText();
    m_serial->SetText(Text(bond->GetSerialNumber()));
    m_issueDate->SetMask("##/####");
    m_issueDate->SetAutoTab(true);
    m_issueDate->SetText(Text(bond->GetIssueDateText()));
    m_retiredDate->SetMask("##/####");
    m_retiredDate->SetAutoTab(true);
    FillFromBond(*bond);
    // Filling the fields above set m_changed, so the bond starts out unchanged.
    m_changed = false;
}

void CEditDialog::FillDenominations(const QString& seriesCode)
{
    m_denomination->clear();
    m_denomination->addItems(DenominationList(seriesCode));
}

void CEditDialog::SetDeferredRule(const QString& seriesCode, double deferred)
{
    // Only current-income series keep an editable deferred amount. Any other series shows 0 and is
    // read-only.
    const bool currentIncome = IsCurrentIncomeCode(seriesCode.toStdString());
    m_deferred->setReadOnly(!currentIncome);
    m_deferred->SetValue(currentIncome ? deferred : 0.0);
}

void CEditDialog::FillFromBond(const CBond& bond)
{
    m_issueDateValue = bond.issueDate;
    SetDeferredRule(Text(bond.GetSeries()), bond.deferredInterest);
    for (int i = 0; i < 9; ++i) {
        const std::optional<BondColumnId> figure = kDetailFigures[i];
        // The deferred interest has a box of its own, so the Interest box shows the interest earned.
        const std::string text = !figure                             ? MonthToText(m_doc->GetPricingDate())
                                 : *figure == BondColumnId::Interest ? bond.GetInterestText(false, true)
                                                                     : BondFigure(bond, *figure, FigureForm::Shown);
        m_details[i]->setText(Text(text));
    }

    // Each box is enabled only when the bond can take that status. The retired date can be edited
    // only while at least one box is enabled.
    m_cashed->setEnabled(bond.IsCashable());
    m_exchanged->setEnabled(bond.IsExchangeable(m_doc->GetPricingDate()));
    m_retiredDate->setReadOnly(!m_cashed->isEnabled() && !m_exchanged->isEnabled());
    const BondStatus status = bond.GetStatus();
    m_cashed->setChecked(status == BondStatus::Cashed);
    m_exchanged->setChecked(status == BondStatus::Exchanged);
    const bool retired = status == BondStatus::Cashed || status == BondStatus::Exchanged;
    // The date shows only for a cashed or exchanged bond, and the label names which of the two it
    // is.
    m_retiredDate->SetText(retired ? Text(bond.GetRetireDateText()) : QString());
    m_retiredLabel->setText(status == BondStatus::Cashed      ? "Cashed Date"
                            : status == BondStatus::Exchanged ? "Exchanged Date"
                                                              : "Date");
    m_notes->setText(Text(NoteDescription(bond.GetNote(), bond.issueDate)));
}

void CEditDialog::OnSeriesChosen()
{
    // Choosing a new series refills the denominations, selects the first one and applies the
    // deferred rule.
    const QString code = SeriesCodeOfDisplayName(m_series->currentText());
    // Picking the series already shown is no change of series: the denomination stays.
    if (code == m_seriesCode)
        return;
    m_seriesCode = code;
    FillDenominations(code);
    m_denomination->setCurrentIndex(0);
    m_denominationText = m_denomination->currentText();
    // Unlike SetDeferredRule, moving to a current-income series keeps whatever deferred amount is
    // already typed.
    if (IsCurrentIncomeCode(code.toStdString())) {
        m_deferred->setReadOnly(false);
    } else {
        m_deferred->SetValue(0.0);
        m_deferred->setReadOnly(true);
    }
    m_changed = true;
}

void CEditDialog::OnMarkClicked(QCheckBox* box)
{
    // The two boxes act as one choice: checking or unchecking either always clears the other.
    QCheckBox* other = box == m_cashed ? m_exchanged : m_cashed;
    if (box->isChecked()) {
        // Checking Cashed with Exchanged checked and a date filled keeps that date, renames the
        // label to Cashed Date and clears Exchanged. An empty date is filled with the pricing date
        // at opening.
        m_retiredLabel->setText(box == m_cashed ? "Cashed Date" : "Exchanged Date");
        if (m_retiredDate->IsInputEmpty())
            m_retiredDate->SetText(Text(MonthToText(m_pricingDateAtOpening)));
        m_retiredDate->setReadOnly(false);
    } else {
        // Unchecking returns the bond to active, so the date is cleared and locked.
        m_retiredLabel->setText("Date");
        m_retiredDate->SetText(QString());
        m_retiredDate->setReadOnly(true);
    }
    // setChecked does not emit clicked, so this does not call OnMarkClicked again.
    other->setChecked(false);
    m_changed = true;
}

CEditDialog::SaveResult CEditDialog::Save()
{
    if (!m_doc)
        return SaveResult::Refused;
    const std::string series = SeriesCodeOfDisplayName(m_series->currentText()).toStdString();
    const int32_t denomination = DenominationValue(m_denomination->currentText());
    QString deferredText = m_deferred->text();
    deferredText.remove('$').remove(',');
    const double deferred = deferredText.toDouble();
    const std::string serial = m_serial->text().toStdString();
    if (m_issueDate->IsInputEmpty()) {
        Warn("Invalid Issue Date", "Please enter an issue date.");
        return SaveResult::Refused;
    }
    const int32_t issueDate = TextToMonth(m_issueDate->GetText().toStdString());
    const BondStatus status = m_cashed->isChecked()      ? BondStatus::Cashed
                              : m_exchanged->isChecked() ? BondStatus::Exchanged
                                                         : BondStatus::Active;
    const bool cashing = status == BondStatus::Cashed;
    // An active bond is passed on with a retired date of -1.
    int32_t retireDate = -1;
    if (status != BondStatus::Active) {
        retireDate = TextToMonth(m_retiredDate->GetText().toStdString());
        // A negative month from TextToMonth means the retired date could not be read.
        if (retireDate < 0) {
            Warn(cashing ? "Invalid Cash Date" : "Invalid Exchange Date",
                 cashing ? "Please enter a cashed date." : "Please enter an exchanged date.");
            return SaveResult::Refused;
        }
        // The retired date must meet the series' holding period counted from the issue date.
        if (!MeetsHoldingPeriod(series, issueDate, retireDate)) {
            Warn(cashing ? "Invalid Cash Date" : "Invalid Exchange Date",
                 std::string("One or more of the bonds selected are not eligible to be ") +
                     (cashing ? "cashed" : "exchanged") + " on the date entered.");
            return SaveResult::Refused;
        }
    }
    // A series and serial number another bond of the inventory has is most likely a slip.
    if (const CBond* before = m_doc->GetBondList().GetAt(m_row);
        before && (before->GetSeries() != series || before->GetSerialNumber() != serial) &&
        FindSerial(m_doc->GetBondList(), series, serial, m_row) >= 0 && !AskChangeToDuplicate(series, serial)) {
        m_serial->setFocus(Qt::OtherFocusReason);
        return SaveResult::Refused;
    }
    std::string errorText;
    try {
        // The undo copy is taken before ChangeBond, so it holds the bonds as they were before this
        // edit.
        m_doc->CopyBondsToUndo();
        m_doc->ChangeBond(serial, series, denomination, issueDate, deferred, status, retireDate, errorText, m_row);
    } catch (const CTallyvestException& error) {
        Prompt().ErrorBox(error.kind, error.message);
        return SaveResult::Refused;
    }
    // ChangeBond can report a failure through errorText instead of throwing, and either way the
    // save is refused.
    if (!errorText.empty()) {
        Stop("Edit Failed", "Unable to complete edit operation - " + errorText);
        return SaveResult::Refused;
    }
    // The stored bond is read back, because the document may have recomputed its figures. If the
    // row cannot be read, the save still counts as done.
    if (const CBond* saved = m_doc->GetBondList().GetAt(m_row))
        FillFromBond(*saved);
    else
        Stop("Edit Failed", "Unable to update bond information.");
    m_changed = false;
    return SaveResult::Saved;
}

void CEditDialog::accept()
{
    // A refused save keeps the dialog open with the user's edits. An unchanged bond closes without
    // saving.
    if (m_changed && Save() == SaveResult::Refused)
        return;
    QDialog::accept();
}

} // namespace tv::ui
