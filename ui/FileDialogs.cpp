/*
 * Wraps Qt's standard Open and Save As dialogs. Save As appends .tvx when the chosen name has no
 * dot, so "bonds" becomes "bonds.tvx" while "bonds.old" is kept as typed.
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>

namespace tv::ui {

QString CQtFileDialogs::GetOpenFileName(QWidget* owner, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, QObject::tr("Open"), QString(), filter);
}

QString CQtFileDialogs::GetSaveFileName(QWidget* owner, const QString& suggestedName, const QString& filter)
{
    QString name = QFileDialog::getSaveFileName(owner, QObject::tr("Save As"), suggestedName, filter);
    if (!name.isEmpty() && !name.contains('.'))
        name += ".tvx";
    return name;
}

} // namespace tv::ui
