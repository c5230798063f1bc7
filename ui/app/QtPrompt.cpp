#include "ui/app/QtPrompt.h"

#include "ui/app/DialogOwner.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace tv::ui {

namespace {

QMessageBox::Icon IconOf(unsigned style)
{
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
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        escape = QMessageBox::Cancel;
        break;
    case MsgStyle::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        escape = QMessageBox::Cancel;
        break;
    case MsgStyle::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        escape = QMessageBox::No;
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.setEscapeButton(escape);
    // Lift every wait cursor while the box is up.
    std::vector<QCursor> cursors;
    while (QApplication::overrideCursor()) {
        cursors.push_back(*QApplication::overrideCursor());
        QApplication::restoreOverrideCursor();
    }
    const int result = box.exec();
    for (auto it = cursors.rbegin(); it != cursors.rend(); ++it)
        QApplication::setOverrideCursor(*it);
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
