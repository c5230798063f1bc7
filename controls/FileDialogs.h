#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tv::ui {

// A chosen inventory file name with ".tvx" added when the name itself (not its folders) has no
// extension.
QString WithInventoryExtension(const QString& fileName);

// Every file dialog the program shows, behind one seam so tests can answer them. Each returns the
// chosen path, or an empty text when the user cancelled.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // An inventory to open, and the name to save one as (".tvx" added to a name without one).
    virtual QString GetOpenFileName(QWidget* owner, const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QString& filter) = 0;
    // Import, Export and the preview's PDF copy; filters are Qt name filters ("Quotewell Files
    // (*.htm)"). Open: an existing file. Save: `filterIndex` gets the 0-based index of the chosen
    // filter, whose extension the dialog adds to a name typed without one; the dialog asks before a
    // file is overwritten. With `journalAccount` the dialog also shows an "Account" field holding
    // it, editable while a journal file type (*.ledger, *.beancount) is chosen, and returns its text
    // there.
    virtual QString GetOpenFileName(QWidget* owner, const QStringList& filters) = 0;
    virtual QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QStringList& filters,
                                    int& filterIndex, QString* journalAccount = nullptr) = 0;
    // A file to read that need not exist yet, starting in the folder of `current` with `fileName`
    // selected and `defaultSuffix` added to a name typed without one (Browse of the manual update).
    virtual QString GetPackageFileName(QWidget* owner, const QString& current, const QString& fileName,
                                       const QString& defaultSuffix) = 0;
};

// Qt's file dialogs.
class CQtFileDialogs final : public IFileDialogs {
public:
    QString GetOpenFileName(QWidget* owner, const QString& filter) override;
    QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QString& filter) override;
    QString GetOpenFileName(QWidget* owner, const QStringList& filters) override;
    QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QStringList& filters, int& filterIndex,
                            QString* journalAccount = nullptr) override;
    QString GetPackageFileName(QWidget* owner, const QString& current, const QString& fileName,
                               const QString& defaultSuffix) override;
};

// The dialogs the program shows. SetFileDialogs(nullptr) restores Qt's; the caller keeps ownership.
IFileDialogs& FileDialogs();
void SetFileDialogs(IFileDialogs* dialogs);

} // namespace tv::ui
