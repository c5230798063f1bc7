/*
 * Wraps Qt's Open and Save As dialogs, adding ".tvx" to a chosen save name without one.
 */
#include "ui/shell/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tv::ui {

QString WithInventoryExtension(const QString& fileName)
{
    // An empty, cancelled name stays empty; "C:/my.dir/bonds" becomes "C:/my.dir/bonds.tvx", since
    // only the last part is checked.
    if (fileName.isEmpty() || QFileInfo(fileName).fileName().contains('.'))
        return fileName;
    return fileName + ".tvx";
}

QString CQtFileDialogs::GetOpenFileName(QWidget* owner, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, QObject::tr("Open"), QString(), filter);
}

QString CQtFileDialogs::GetSaveFileName(QWidget* owner, const QString& suggestedName, const QString& filter)
{
    return WithInventoryExtension(QFileDialog::getSaveFileName(owner, QObject::tr("Save As"), suggestedName, filter));
}

} // namespace tv::ui
