#pragma once

#include "controls/FileDialogs.h"
#include "platform/Hook.h"

#include <QString>
#include <QStringList>

#include <deque>

namespace tv::ui {

// Answers every file dialog from one queue of names (then "cancelled") and records what was asked.
class CScriptedFileDialogs final : public IFileDialogs {
public:
    // `filterIndex` and `account` (typed into the Account field when not empty) serve the save
    // dialogs of Export and the preview's PDF copy.
    void SetNextFileName(const QString& name, int filterIndex = 0, const QString& account = {})
    {
        m_answers.push_back({name, filterIndex, account});
    }
    QString GetOpenFileName(QWidget*, const QString& filter) override
    {
        asked.append(QString());
        openFilters.append(filter);
        return Next().name;
    }
    QString GetSaveFileName(QWidget*, const QString& suggestedName, const QString&) override
    {
        asked.append(suggestedName);
        return Next().name;
    }
    QString GetOpenFileName(QWidget*, const QStringList& filters) override
    {
        lastFilters = filters;
        return Next().name;
    }
    QString GetSaveFileName(QWidget*, const QString& suggestedName, const QStringList& filters, int& filterIndex,
                            QString* journalAccount = nullptr) override
    {
        suggestedNames.append(suggestedName);
        lastFilters = filters;
        if (journalAccount)
            offeredAccounts.append(*journalAccount);
        if (m_answers.empty())
            return {};
        const Answer answer = Next();
        filterIndex = answer.filterIndex;
        if (journalAccount && !answer.account.isEmpty())
            *journalAccount = answer.account;
        return answer.name;
    }
    QString GetPackageFileName(QWidget*, const QString& current, const QString&, const QString&) override
    {
        offeredPaths.append(current);
        return Next().name;
    }

    // Inventory dialogs: the suggested names of the save dialogs, "" for an open dialog, and the
    // filters of the open dialogs.
    QStringList asked;
    QStringList openFilters;
    // Import, Export and PDF dialogs: the suggested names of the save dialogs, the last filters,
    // and what the Account field held when a save dialog opened.
    QStringList suggestedNames;
    QStringList lastFilters;
    QStringList offeredAccounts;
    QStringList offeredPaths; // the current paths the package dialogs started from

private:
    struct Answer {
        QString name;
        int filterIndex = 0;
        QString account;
    };
    Answer Next()
    {
        if (m_answers.empty())
            return {};
        Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    std::deque<Answer> m_answers;
};

// Installs the dialogs for a scope.
using CScopedFileDialogs = CScopedHook<IFileDialogs, FileDialogs, SetFileDialogs>;

} // namespace tv::ui
