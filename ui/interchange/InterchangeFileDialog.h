#pragma once

#include <QString>
#include <QStringList>

#include <deque>

class QWidget;

namespace tv::ui {

// The open and save dialogs of Import, Export and the preview's PDF copy, behind a seam so tests
// can answer them. Filters are Qt name filters ("Quotewell Files (*.htm)").
class IInterchangeFileDialog {
public:
    virtual ~IInterchangeFileDialog() = default;
    // An existing file; empty when cancelled.
    virtual QString GetOpenFileName(QWidget* owner, const QStringList& filters) = 0;
    // The chosen path and the 0-based index of the chosen filter, whose extension the dialog adds
    // to a name typed without one; the dialog asks before a file is overwritten. Empty when cancelled.
    // With `journalAccount` the dialog also shows an "Account" field holding it, editable while a
    // journal file type (*.ledger, *.beancount) is chosen, and returns its text there.
    virtual QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QStringList& filters,
                                    int& filterIndex, QString* journalAccount = nullptr) = 0;
};

class CQtInterchangeFileDialog final : public IInterchangeFileDialog {
public:
    QString GetOpenFileName(QWidget* owner, const QStringList& filters) override;
    QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QStringList& filters, int& filterIndex,
                            QString* journalAccount = nullptr) override;
};

// Answers from a queue of names (then "cancelled") and records what was asked.
class CScriptedInterchangeFileDialog final : public IInterchangeFileDialog {
public:
    // `account`, when not empty, is typed into the Account field.
    void SetNextFileName(const QString& name, int filterIndex = 0, const QString& account = {})
    {
        m_answers.push_back({name, filterIndex, account});
    }
    QString GetOpenFileName(QWidget* owner, const QStringList& filters) override;
    QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QStringList& filters, int& filterIndex,
                            QString* journalAccount = nullptr) override;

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

// The dialogs the commands show. SetInterchangeFileDialog(nullptr) restores Qt's; the caller keeps
// ownership.
IInterchangeFileDialog& InterchangeFileDialog();
void SetInterchangeFileDialog(IInterchangeFileDialog* dialog);

} // namespace tv::ui
