#pragma once

namespace tv {
class CTallyvestDoc;
}

namespace tv::ui {

// Paste over the bond list when the clipboard holds text and no bonds copied from an inventory:
// the lines copied from a spreadsheet or a text file become bonds of `document` through the
// import's checks and questions, all in one step that Undo takes back, and a box sums up how many
// were added, how many lines were refused and, after a stop, how many were not read.
void PasteBondsFromText(CTallyvestDoc& document);

} // namespace tv::ui
