#include "app/cli/Product.h"

#include <cstdio>

namespace Cradlewick::App {

Engine::Analytics::SettingsSources AnalyticsSettingsSources() {
    return {"CRADLEWICK_ANALYTICS_ENDPOINT", "CRADLEWICK_ANALYTICS_API_KEY", "CRADLEWICK_ANALYTICS_SETTINGS",
            std::string(kProductFolder)};
}

void LogAsTheGame(Engine::LogLevel, std::string_view line) {
    // One call per line, so lines of the analytics thread and the game's do not mix.
    std::fprintf(stderr, "cradlewick: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace Cradlewick::App
