/*
 * Reads and writes the bond block on the system clipboard under one private mime name. Any other
 * formats already there are kept. Each function fetches the application clipboard and treats a
 * missing one as nothing to read or write.
 */
#include "ui/inventory/BondClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace tv::ui {

const char* const BondClipboardMime = "application/x-qt-windows-mime;value=\"TVXClipformat\"";

bool PutBondsOnClipboard(const std::string& block)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    // setMimeData takes ownership of this object, so it is not deleted here.
    auto* data = new QMimeData;
    // Keep every other format that is on the clipboard now.
    if (const QMimeData* current = clipboard->mimeData()) {
        // Every other format is copied across, but an earlier bond block is skipped, so the new
        // block replaces it.
        for (const QString& format : current->formats())
            if (format != QLatin1String(BondClipboardMime))
                data->setData(format, current->data(format));
    }
    data->setData(QLatin1String(BondClipboardMime), QByteArray(block.data(), static_cast<qsizetype>(block.size())));
    clipboard->setMimeData(data);
    return true;
}

bool ClipboardHasBonds()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(QLatin1String(BondClipboardMime));
}

bool ClipboardHasText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

std::optional<std::string> BondsFromClipboard(bool& reachable)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // Set before the format test, so callers can tell a clipboard without bonds from one with no
    // data at all.
    reachable = data != nullptr;
    if (!data || !data->hasFormat(QLatin1String(BondClipboardMime)))
        return std::nullopt;
    const QByteArray bytes = data->data(QLatin1String(BondClipboardMime));
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace tv::ui
