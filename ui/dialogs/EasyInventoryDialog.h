#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace tv::ui {

class IMainWindow;
class COXMaskedEdit;
class CTallyvestView;

// Easy Inventory Builder: for every month of an issue-date range, one, two or four bonds of each
// chosen denomination of one series, added to the active inventory or to a new one.
class CEasyInventoryDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int DenominationCount = 10;

    // `activeView` is the active inventory window's view, null when none is open; `frame` makes a
    // new inventory when that choice is taken.
    CEasyInventoryDialog(IMainWindow* frame, CTallyvestView* activeView, QWidget* parent = nullptr);

    QComboBox* SeriesList() const { return m_series; }
    QCheckBox* DenominationBox(int index) const { return m_boxes[index]; }
    COXMaskedEdit* StartField() const { return m_start; }
    COXMaskedEdit* EndField() const { return m_end; }
    QRadioButton* FrequencyButton(int index) const { return m_frequency[index]; } // weekly, biweekly, monthly
    QRadioButton* AddToActiveButton() const { return m_addToActive; }
    QRadioButton* NewInventoryButton() const { return m_newInventory; }
    QPushButton* OkButton() const { return m_ok; }
    int Frequency() const { return m_bondsPerMonth; }

public slots:
    void accept() override;

private:
    void CreateControls();
    void OnSeriesChosen();
    // Issue-date and series checks; shows the message and returns false on the first that fails.
    bool CheckEntries(const std::string& series, int start, int end);

    IMainWindow* m_frame;
    CTallyvestView* m_activeView;
    QComboBox* m_series = nullptr;
    QCheckBox* m_boxes[DenominationCount] = {};
    bool m_chosen[DenominationCount] = {};
    COXMaskedEdit* m_start = nullptr;
    COXMaskedEdit* m_end = nullptr;
    QRadioButton* m_frequency[3] = {};
    int m_bondsPerMonth = 1;
    QRadioButton* m_addToActive = nullptr;
    QRadioButton* m_newInventory = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace tv::ui
