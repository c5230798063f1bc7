#pragma once

#include "ui/interchange/InterchangeFileDialog.h"

#include <QString>
#include <QStringList>

#include <deque>

namespace tv::ui {

// Answers from a queue of names (then "cancelled") and records what was asked.
class CScriptedInterchangeFileDialog final : public IInterchangeFileDialog {
public:
    // `account`, when not empty, is typed into the Account field.
    void SetNextFileName(const QString& name, int filterIndex = 0, const QString& account = {})
    {
        m_answers.push_back({name, filterIndex, account});
    }
    QString GetOpenFileName(QWidget*, const QStringList& filters) override
    {
        lastFilters = filters;
        if (m_answers.empty())
            return {};
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer.name;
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
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        filterIndex = answer.filterIndex;
        if (journalAccount && !answer.account.isEmpty())
            *journalAccount = answer.account;
        return answer.name;
    }

    QStringList suggestedNames; // of the save dialogs
    QStringList lastFilters;
    QStringList offeredAccounts; // what the Account field held when a save dialog opened

private:
    struct Answer {
        QString name;
        int filterIndex;
        QString account;
    };
    std::deque<Answer> m_answers;
};

} // namespace tv::ui
