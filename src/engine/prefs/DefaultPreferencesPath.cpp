#include "engine/prefs/DefaultPreferencesPath.h"

#include "engine/prefs/WebStorage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace Engine {
namespace {

std::filesystem::path DataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share";
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir)
        return std::filesystem::path(user->pw_dir) / ".local/share";
    // No home at all: keep the file beside the working directory rather than not saving.
    return {};
}

}  // namespace

std::filesystem::path DefaultPreferencesPath(const std::filesystem::path& folder) {
    // In a browser only the page's save folder outlives the tab.
    if (const std::optional<std::filesystem::path> saves = WebSaveFolder()) return *saves / folder / "prefs.sqlite3";
    return DataHome() / folder / "prefs.sqlite3";
}

}  // namespace Engine
