#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {
class CBond;
class CTallyvestDoc;
} // namespace tv

namespace tv::ui {

class COXMaskedEdit;
class COXNumericEdit;
class CTallyvestView;

// Edit Detail: everything known about one bond of the inventory, with its identifying data and
// its cashed or exchanged state editable. The bond is the view's first selected row when the
// dialog opens; every save goes through the document's change operation after an undo copy.
class CEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit CEditDialog(CTallyvestView* view, QWidget* parent = nullptr);

    // Why a save stopped; Saved also when there was nothing to save.
    enum class SaveResult { Saved, Refused };
    SaveResult Save();
    bool IsChanged() const { return m_changed; }
    int Row() const { return m_row; }

    QComboBox* SeriesBox() const { return m_series; }
    QComboBox* DenominationBox() const { return m_denomination; }
    COXMaskedEdit* SerialField() const { return m_serial; }
    COXMaskedEdit* IssueDateField() const { return m_issueDate; }
    COXNumericEdit* DeferredField() const { return m_deferred; }
    QCheckBox* CashedBox() const { return m_cashed; }
    QCheckBox* ExchangedBox() const { return m_exchanged; }
    QLabel* RetiredLabel() const { return m_retiredLabel; }
    COXMaskedEdit* RetiredDateField() const { return m_retiredDate; }
    QLabel* NotesText() const { return m_notes; }
    // The read-only detail fields: Price, Interest, Value, Rate, Yield, Pricing Date, Next Interest
    // Date, Final Maturity Date, Year-to-Date Interest.
    QLineEdit* DetailField(int index) const { return m_details[index]; }
    QPushButton* ApplyButton() const { return m_apply; }

public slots:
    void accept() override;

private:
    void CreateControls();
    void Open();
    void FillDenominations(const QString& seriesCode);
    void SetDeferredRule(const QString& seriesCode, double deferred);
    // Opening steps 6 to 10 from a bond: deferred interest, details, retired group, notes.
    void FillFromBond(const CBond& bond);
    void OnSeriesChosen();
    void OnMarkClicked(QCheckBox* box);
    void SetChanged() { m_changed = true; }

    CTallyvestDoc* m_doc = nullptr;
    int m_row = -1;
    int32_t m_pricingDateAtOpening = -1;
    int32_t m_issueDateValue = -1;
    bool m_changed = false;
    QString m_seriesCode;       // the series last chosen
    QString m_denominationText; // the denomination last chosen

    QComboBox* m_series = nullptr;
    QComboBox* m_denomination = nullptr;
    COXMaskedEdit* m_serial = nullptr;
    COXMaskedEdit* m_issueDate = nullptr;
    COXNumericEdit* m_deferred = nullptr;
    QCheckBox* m_cashed = nullptr;
    QCheckBox* m_exchanged = nullptr;
    QLabel* m_retiredLabel = nullptr;
    COXMaskedEdit* m_retiredDate = nullptr;
    QLineEdit* m_details[9] = {};
    QLabel* m_notes = nullptr;
    QPushButton* m_apply = nullptr;
};

} // namespace tv::ui
