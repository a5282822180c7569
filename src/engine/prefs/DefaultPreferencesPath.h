#pragma once
#include <filesystem>

namespace Engine {

// Where the game keeps its preferences by default: $XDG_DATA_HOME/cradlewick/prefs.sqlite3, or
// ~/.local/share/cradlewick/prefs.sqlite3 when XDG_DATA_HOME is unset, empty or relative (as the XDG
// base-directory rules ask). Creates nothing: the store creates the directories when it opens the file.
std::filesystem::path DefaultPreferencesPath();

}  // namespace Engine
