// The user's Documents folder, under which the game keeps its settings,
// saves and temporary files.
#pragma once

#include <string>

namespace Os {

// The name of the variable that points tests and CI at a folder of their own.
inline constexpr const char* DocumentsOverrideVariable = "KV_DOCUMENTS_DIR";

// The Documents folder without a trailing '/', the first of: the override
// variable, $XDG_DOCUMENTS_DIR, the DOCUMENTS entry of
// ~/.config/user-dirs.dirs, $HOME/Documents (HOME from the password database
// when unset). The folder is created with its parents when missing.
std::string DocumentsFolder();

} // namespace Os
