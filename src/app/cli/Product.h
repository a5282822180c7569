#pragma once
// The game's own names, which the engine is handed rather than knowing: the folder of its files under
// the user's data and config homes, its analytics environment variables, and the "cradlewick: " in
// front of every line the engine logs.
#include <string_view>

#include "engine/analytics/Settings.h"
#include "base/Log.h"

namespace Cradlewick::App {

inline constexpr std::string_view kProductFolder = "cradlewick";

// CRADLEWICK_ANALYTICS_ENDPOINT, _API_KEY, _SETTINGS and the folder above.
Engine::Analytics::SettingsSources AnalyticsSettingsSources();

// Writes an engine line to stderr as the game's: "cradlewick: " and the line.
void LogAsTheGame(Engine::LogLevel level, std::string_view line);

}  // namespace Cradlewick::App
