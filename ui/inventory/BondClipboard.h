#pragma once

#include <optional>
#include <string>

namespace tv::ui {

// The clipboard format "TVXClipformat": the bond-list section of an inventory file. The mime
// name is the one Qt gives a registered format on every platform, so two running copies of
// the program exchange bonds.
extern const char* const BondClipboardMime;

// Puts the block on the clipboard beside what is already there in other formats (the text stays
// available for pasting into a field). False when the clipboard could not be reached.
bool PutBondsOnClipboard(const std::string& block);
bool ClipboardHasBonds();
bool ClipboardHasText();
// The block, or nothing when the clipboard holds none. `reachable` is false when the clipboard
// could not be reached at all.
std::optional<std::string> BondsFromClipboard(bool& reachable);

} // namespace tv::ui
