/*
 * Maps the portable message-box style onto a QMessageBox. The icon bits pick the icon, and the
 * button bits pick the standard buttons, the default and the escape answer. The clicked button
 * comes back as an Answer. The text is always shown as plain text, so markup in it appears
 * literally.
 */
#include "ui/app/QtPrompt.h"

#include "controls/WaitCursor.h"
#include "ui/shell/DialogOwner.h"

#include <QMessageBox>
#include <QPushButton>

namespace tv::ui {

namespace {

QMessageBox::Icon IconOf(unsigned style)
{
    // Only the icon bits are compared; any other icon value shows no icon.
    switch (style & MsgStyle::IconMask) {
    case MsgStyle::IconStop:
        return QMessageBox::Critical;
    case MsgStyle::IconQuestion:
        return QMessageBox::Question;
    case MsgStyle::IconExclamation:
        return QMessageBox::Warning;
    case MsgStyle::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

Answer CQtPrompt::MessageBox(const std::string& caption, const std::string& text, unsigned style)
{
    QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    DialogOwner());
    box.setTextFormat(Qt::PlainText);
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    // DefaultSecond moves the default to the second button, so YesNo with it makes Enter answer
    // No.
    const bool second = (style & MsgStyle::DefaultSecond) != 0;
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(second ? QMessageBox::Cancel : QMessageBox::Ok);
        escape = QMessageBox::Cancel;
        break;
    case MsgStyle::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes);
        escape = QMessageBox::Cancel;
        break;
    case MsgStyle::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes);
        escape = QMessageBox::No;
        break;
    // Any other button style shows a lone OK, which Escape also gives.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.setEscapeButton(escape);
    int result = 0;
    {
        const CLiftedCursors lifted; // the normal pointer over the box
        result = box.exec();
    }
    // Escape and closing the box return the escape button's code, so they map like that button.
    // Any other result, OK included, counts as Ok.
    switch (result) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Ok;
    }
}

} // namespace tv::ui
