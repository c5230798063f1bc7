#pragma once

#include <filesystem>

namespace tv {

// The user's folder for what the program keeps between runs that is neither a setting nor one of
// the user's files (the recovery copies of unsaved inventories): "$XDG_STATE_HOME/Tallyvest" when
// that variable holds an absolute path, else "$HOME/.local/state/Tallyvest"; on Windows the local
// application-data folder's "Tallyvest". Empty when the user has no home folder to put it in.
std::filesystem::path UserStateDirectory();

} // namespace tv
