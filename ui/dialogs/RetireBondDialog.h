#pragma once

#include "engine/BondStatus.h"

#include <QDialog>

#include <cstdint>

namespace tv::ui {

class COXMaskedEdit;
class CTallyvestView;

// Mark as Cashed / Mark as Exchanged: asks for the month and marks every bond selected in the
// view's list with it, after one undo copy, so that one Undo reverts the whole run.
class CRetireBondDialog : public QDialog {
    Q_OBJECT
public:
    // `mode` is Cashed or Exchanged.
    CRetireBondDialog(CTallyvestView& view, BondStatus mode, QWidget* parent = nullptr);

    COXMaskedEdit* DateField() const { return m_date; }

public slots:
    void accept() override;

private:
    CTallyvestView& m_view;
    BondStatus m_mode;
    COXMaskedEdit* m_date = nullptr;
};

// The Mark command on the bonds selected in the view's list: unmarks them when the first one is
// already marked with `mode`, otherwise runs the dialog. True when bonds were changed.
bool RunMarkCommand(CTallyvestView& view, BondStatus mode);

enum class MarkResult {
    Marked,      // the bonds were marked (or the marking failed and said so)
    DateRefused, // the date is outside the valid range; the message was shown
    BondRefused, // a selected bond may not be retired on that date; the message was shown
};

// What the dialog's OK does with a complete month: checks the date and every selected bond's
// holding period, each refusal in its message box, then marks the bonds selected in the view's
// list as one undoable run.
MarkResult MarkSelectedBonds(CTallyvestView& view, BondStatus mode, int32_t date, QWidget* owner);

// Changes the bonds selected in the view's list (ascending) to `status` and `retireDate`, one
// document change per bond with the list's selection mark on its row, under one undo copy and the
// progress window. A bond the document refuses keeps its state.
void RetireSelectedBonds(CTallyvestView& view, BondStatus status, int retireDate, const char* caption,
                         QWidget* progressParent);

} // namespace tv::ui
