#pragma once

#include "ui/shell/FileDialogs.h"

#include <QString>
#include <QStringList>

namespace tv::ui {

// Answers from a queue of names (then "cancelled") and records what was asked.
class CScriptedFileDialogs final : public IFileDialogs {
public:
    void SetNextFileName(const QString& name) { m_names.append(name); }
    QString GetOpenFileName(QWidget*, const QString& filter) override
    {
        asked.append(QString());
        openFilters.append(filter);
        return m_names.isEmpty() ? QString() : m_names.takeFirst();
    }
    QString GetSaveFileName(QWidget*, const QString& suggestedName, const QString&) override
    {
        asked.append(suggestedName);
        return m_names.isEmpty() ? QString() : m_names.takeFirst();
    }
    QStringList asked;       // the suggested names of the save dialogs, "" for an open dialog
    QStringList openFilters; // the filters of the open dialogs

private:
    QStringList m_names;
};

} // namespace tv::ui
