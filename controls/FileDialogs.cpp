/*
 * Shows the program's file dialogs with Qt, behind the IFileDialogs seam. FileDialogs and
 * SetFileDialogs reach the current implementation through a CHook that starts from the Qt dialogs
 * held in this file. The list-filtered Save keeps its default suffix in step with whichever filter
 * is chosen and can carry an extra account field enabled only for journal file types. Each method
 * returns an empty text when the dialog is rejected or selects nothing.
 */
#include "controls/FileDialogs.h"

#include "platform/Hook.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace tv::ui {

namespace {

// "Quotewell Files (*.htm)" -> "htm".
QString ExtensionOf(const QString& filter)
{
    // Needs a single "(*.ext)" pattern right before the closing parenthesis; a filter such as
    // "(*.htm *.html)" does not match and yields no extension.
    const QRegularExpressionMatch match = QRegularExpression(R"(\(\*\.(\w+)\))").match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The default implementation, living as long as the program.
CQtFileDialogs qtDialogs;
CHook<IFileDialogs> dialogsHook(qtDialogs);

} // namespace

QString WithInventoryExtension(const QString& fileName)
{
    // An empty name (a cancelled dialog) passes through, and only the last path component is
    // checked: "docs.old/stock" becomes "docs.old/stock.tvx", while "stock.bak" is kept as it is.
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
    // The extension is added to whatever Qt returns, after the dialog has closed.
    return WithInventoryExtension(QFileDialog::getSaveFileName(owner, QObject::tr("Save As"), suggestedName, filter));
}

QString CQtFileDialogs::GetOpenFileName(QWidget* owner, const QStringList& filters)
{
    QFileDialog dialog(owner, QObject::tr("Open"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString CQtFileDialogs::GetSaveFileName(QWidget* owner, const QString& suggestedName, const QStringList& filters,
                                        int& filterIndex, QString* journalAccount)
{
    QFileDialog dialog(owner, QObject::tr("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // value(0) gives an empty text for an empty list, so no suffix is set.
    dialog.setDefaultSuffix(ExtensionOf(filters.value(0)));
    // Re-derives the suffix on every filter change, so a typed name takes the chosen type's
    // extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(ExtensionOf(filter)); });
    QLineEdit* account = nullptr;
    if (journalAccount) {
        // The journal's account name, below the file type; Qt's own dialog has the layout for it.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* label = new QLabel(QObject::tr("&Account:"), &dialog);
        account = new QLineEdit(*journalAccount, &dialog);
        account->setObjectName("journalAccount");
        account->setToolTip(QObject::tr("The name used in place of SavingsBonds in the journal's account names"));
        label->setBuddy(account);
        // The label and field get their own row at the bottom only when the dialog's layout is a
        // grid.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(account, row, 1);
        }
        // The field and its label are enabled only while a ".ledger" or ".beancount" filter is
        // chosen.
        const auto showFor = [label, account](const QString& filter) {
            const QString extension = ExtensionOf(filter);
            const bool journal = extension == "ledger" || extension == "beancount";
            label->setEnabled(journal);
            account->setEnabled(journal);
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, showFor);
        // Sets the starting state for the first filter, since no filterSelected arrives for it.
        showFor(filters.value(0));
    }
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // indexOf gives -1 when the chosen filter is not among `filters`.
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    // The account text is written back, trimmed, only after the dialog is accepted; a cancel
    // leaves it untouched.
    if (account)
        *journalAccount = account->text().trimmed();
    return dialog.selectedFiles().constFirst();
}

QString CQtFileDialogs::GetPackageFileName(QWidget* owner, const QString& current, const QString& fileName,
                                           const QString& defaultSuffix)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AcceptOpen with AnyFile lets the user name a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    const QFileInfo info(current);
    // An empty `current` or a folder that no longer exists leaves the dialog's own starting
    // folder.
    if (!current.isEmpty() && info.dir().exists())
        dialog.setDirectory(info.dir());
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

IFileDialogs& FileDialogs()
{
    return dialogsHook.Get();
}

void SetFileDialogs(IFileDialogs* dialogs)
{
    dialogsHook.Set(dialogs);
}

} // namespace tv::ui
