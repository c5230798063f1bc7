#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tv::ui {

// A chosen inventory file name with ".tvx" added when the name itself (not its folders) has no
// extension.
QString WithInventoryExtension(const QString& fileName);

// The standard file dialogs, behind a seam so tests can answer them.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // Empty when cancelled.
    virtual QString GetOpenFileName(QWidget* owner, const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QString& filter) = 0;
};

class CQtFileDialogs final : public IFileDialogs {
public:
    QString GetOpenFileName(QWidget* owner, const QString& filter) override;
    QString GetSaveFileName(QWidget* owner, const QString& suggestedName, const QString& filter) override;
};

} // namespace tv::ui
