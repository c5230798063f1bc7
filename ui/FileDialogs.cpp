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

QString CScriptedFileDialogs::GetOpenFileName(QWidget*, const QString&)
{
    asked.append(QString());
    return m_names.isEmpty() ? QString() : m_names.takeFirst();
}

QString CScriptedFileDialogs::GetSaveFileName(QWidget*, const QString& suggestedName, const QString&)
{
    asked.append(suggestedName);
    return m_names.isEmpty() ? QString() : m_names.takeFirst();
}

} // namespace tv::ui
