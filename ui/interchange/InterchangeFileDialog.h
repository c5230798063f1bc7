#pragma once

#include <QString>
#include <QStringList>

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

// The dialogs the commands show. SetInterchangeFileDialog(nullptr) restores Qt's; the caller keeps
// ownership.
IInterchangeFileDialog& InterchangeFileDialog();
void SetInterchangeFileDialog(IInterchangeFileDialog* dialog);

} // namespace tv::ui
