#include "ui/inventory/TextPaste.h"

#include "controls/WaitCursor.h"

#include "document/TallyvestDoc.h"
#include "engine/TallyvestException.h"
#include "interchange/DocumentInterchange.h"
#include "interchange/PastedBonds.h"
#include "platform/Prompt.h"

#include <QClipboard>
#include <QGuiApplication>

#include <string>

namespace tv::ui {

void PasteBondsFromText(CTallyvestDoc& document)
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();

    // The list as it was, for the one Undo of the whole paste; the earlier undo copy comes back
    // when nothing was added.
    document.BeginUndoableBatch();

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
    document.EndUndoableBatch(result.added > 0);
    Prompt().MessageBox(
        "Paste Results",
        "Bonds added: " + std::to_string(result.added) + ".  Lines refused: " + std::to_string(result.refused) + "." +
            (result.stopped ? "  Lines not read: " + std::to_string(result.notRead) + "." : std::string()),
        MsgStyle::IconInformation);
}

} // namespace tv::ui
