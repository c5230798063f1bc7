#include "ui/dialogs/InterchangeFileDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace tv::ui {

namespace {

// "Quotewell Files (*.htm)" -> "htm".
QString ExtensionOf(const QString& filter)
{
    // A filter without "(*.word)" yields an empty extension, and so no default suffix.
    const QRegularExpressionMatch match = QRegularExpression(R"(\(\*\.(\w+)\))").match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

CQtInterchangeFileDialog qtDialog;
IInterchangeFileDialog* installed = nullptr;

} // namespace

QString CQtInterchangeFileDialog::GetOpenFileName(QWidget* owner, const QStringList& filters)
{
    QFileDialog dialog(owner, QObject::tr("Open"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString CQtInterchangeFileDialog::GetSaveFileName(QWidget* owner, const QString& suggestedName,
                                                  const QStringList& filters, int& filterIndex)
{
    QFileDialog dialog(owner, QObject::tr("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The default suffix follows the chosen filter. With the CSV filter chosen, a typed "report"
    // is saved as "report.csv".
    dialog.setDefaultSuffix(ExtensionOf(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(ExtensionOf(filter)); });
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A selected filter that is not in the list gives -1.
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().constFirst();
}

QString CScriptedInterchangeFileDialog::GetOpenFileName(QWidget*, const QStringList& filters)
{
    lastFilters = filters;
    // When the queue is empty, filterIndex is left untouched.
    if (m_answers.empty())
        return {};
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer.name;
}

QString CScriptedInterchangeFileDialog::GetSaveFileName(QWidget*, const QString& suggestedName,
                                                        const QStringList& filters, int& filterIndex)
{
    suggestedNames.append(suggestedName);
    lastFilters = filters;
    if (m_answers.empty())
        return {};
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    // A queued answer sets filterIndex directly, so it can hold a value that is not a filter's
    // index.
    filterIndex = answer.filterIndex;
    return answer.name;
}

IInterchangeFileDialog& InterchangeFileDialog()
{
    return installed ? *installed : qtDialog;
}

void SetInterchangeFileDialog(IInterchangeFileDialog* dialog)
{
    installed = dialog;
}

} // namespace tv::ui
