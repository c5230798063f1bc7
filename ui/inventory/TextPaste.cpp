#include "ui/inventory/TextPaste.h"

#include "controls/WaitCursor.h"

#include "document/TallyvestDoc.h"
#include "engine/BondList.h"
#include "engine/TallyvestException.h"
#include "interchange/DocumentInterchange.h"
#include "interchange/PastedBonds.h"
#include "platform/Prompt.h"

#include <QClipboard>
#include <QGuiApplication>

#include <memory>
#include <string>
#include <utility>

namespace tv::ui {

void PasteBondsFromText(CTallyvestDoc& document)
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();

    // The list as it was, for the one Undo of the whole paste; the earlier undo copy comes back
    // when nothing was added.
    std::unique_ptr<CBondList> earlierUndo = std::exchange(document.undoList, std::make_unique<CBondList>());
    const bool earlierUndoToEmpty = document.undoToEmpty;
    document.CopyBondsToUndo();

    PastedBondsResult result;
    {
        CWaitCursor wait;
        CDocumentImportTarget target(document);
        try {
            result = ImportPastedBonds(text, target);
        } catch (const CTallyvestException& error) {
            wait.Restore();
            Prompt().ErrorBox(error.kind, error.message);
        }
    }
    if (result.added == 0) {
        document.undoList = std::move(earlierUndo);
        document.undoToEmpty = earlierUndoToEmpty;
    }
    Prompt().MessageBox(
        "Paste Results",
        "Bonds added: " + std::to_string(result.added) + ".  Lines refused: " + std::to_string(result.refused) + "." +
            (result.stopped ? "  Lines not read: " + std::to_string(result.notRead) + "." : std::string()),
        MsgStyle::IconInformation);
}

} // namespace tv::ui
