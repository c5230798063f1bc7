/*
 * Asks whether to reprice an inventory with the current date, and CQtCurrentDateNotice maps the
 * dialog's result to an Answer: Accepted from Yes is Yes, any other close is No.
 */
#include "ui/dialogs/CurrentDateDialog.h"

#include "controls/DialogUnits.h"

#include "ui/shell/DialogOwner.h"

#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace tv::ui {

CCurrentDateDialog::CCurrentDateDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("CurrentDateDialog");
    setWindowTitle("Update Inventory?");
    const CDialogUnits du(*this);
    du.FixSize(*this, 200, 66);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    // Only the icon's top-left corner comes from dialog units; its size stays 32 by 32 pixels
    // whatever the font.
    icon->setGeometry(QRect(du.Rect(7, 7, 0, 0).topLeft(), QSize(32, 32)));
    auto* message = new QLabel("Would you like to update this inventory with the current date?", this);
    message->setObjectName("Message");
    message->setWordWrap(true);
    du.Place(message, 35, 9, 158, 18);
    m_notice = new QCheckBox("Show this notice next time.", this);
    m_notice->setObjectName("Notice");
    m_notice->setChecked(true);
    du.Place(m_notice, 35, 30, 150, 10);
    // The setting is written as "YES" or "NO" on each toggle, so it holds even when the dialog is
    // then closed with No or Escape.
    connect(m_notice, &QCheckBox::toggled, this, [](bool on) { Settings().showCurrentDateNotice = on ? "YES" : "NO"; });
    auto* yes = new QPushButton("Yes", this);
    yes->setObjectName("Yes");
    yes->setDefault(true);
    du.Place(yes, 47, 45, 50, 14);
    auto* no = new QPushButton("No", this);
    no->setObjectName("No");
    du.Place(no, 103, 45, 50, 14);
    connect(yes, &QPushButton::clicked, this, &CCurrentDateDialog::accept);
    connect(no, &QPushButton::clicked, this, &CCurrentDateDialog::reject);
}

Answer CQtCurrentDateNotice::Show()
{
    // Owned by DialogOwner() and run modally; Escape or closing the window rejects.
    CCurrentDateDialog dialog(DialogOwner());
    return dialog.exec() == QDialog::Accepted ? Answer::Yes : Answer::No;
}

} // namespace tv::ui
