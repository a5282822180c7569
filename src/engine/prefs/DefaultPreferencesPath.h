#pragma once
#include <filesystem>

namespace Engine {

// Where a game keeps its preferences by default: $XDG_DATA_HOME/<folder>/prefs.sqlite3, or
// ~/.local/share/<folder>/prefs.sqlite3 when XDG_DATA_HOME is unset, empty or relative (as the XDG
// base-directory rules ask); `folder` is the game's own. Creates nothing: the store creates the
// directories when it opens the file. In a browser page with a save folder (WebStorage.h):
// <saves>/<folder>/prefs.sqlite3.
std::filesystem::path DefaultPreferencesPath(const std::filesystem::path& folder);

}  // namespace Engine
