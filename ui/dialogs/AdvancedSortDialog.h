#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace tv {
class CTallyvestDoc;
}

namespace tv::ui {

// Sort: up to three columns of the inventory, each ascending or descending. Criterion 1 starts on
// "Series", the others empty; a criterion left empty is skipped. Closes with OK only after the
// inventory was sorted.
class CAdvancedSortDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAdvancedSortDialog(CTallyvestDoc& document, QWidget* parent = nullptr);

    QComboBox* KeyList(int criterion) const { return m_keys[criterion]; }
    QRadioButton* AscendingButton(int criterion) const { return m_ascending[criterion]; }
    QRadioButton* DescendingButton(int criterion) const { return m_descending[criterion]; }
    bool Ascending(int criterion) const { return m_directions[criterion]; }

public slots:
    void accept() override;

private:
    CTallyvestDoc& m_doc;
    QComboBox* m_keys[3] = {};
    QRadioButton* m_ascending[3] = {};
    QRadioButton* m_descending[3] = {};
    bool m_directions[3] = {true, true, true};
};

} // namespace tv::ui
