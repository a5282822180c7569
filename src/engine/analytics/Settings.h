#pragma once
// Where the analytics client sends to and with which key. Nothing here is required: with no settings at
// all the game runs as before and its events only gather in the outbox.
//
// Each setting comes from its environment variable when that is set and not empty, else from the settings
// file, a JSON object such as
//   {"endpoint": "https://collector.example.com/batch", "api_key": "0123456789abcdef0123456789abcdef"}
// found at $CRADLEWICK_ANALYTICS_SETTINGS, else $XDG_CONFIG_HOME/cradlewick/analytics.json (when that
// variable is absolute), else ~/.config/cradlewick/analytics.json. A missing file is no error.
//
// The API key is a secret: no message of this client ever contains it, nor the contents of the file.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Analytics {

inline constexpr const char* EndpointVariable = "CRADLEWICK_ANALYTICS_ENDPOINT";
inline constexpr const char* ApiKeyVariable = "CRADLEWICK_ANALYTICS_API_KEY";
inline constexpr const char* SettingsFileVariable = "CRADLEWICK_ANALYTICS_SETTINGS";

struct Settings {
    std::string endpoint;  // an http:// or https:// URL; empty: send nothing
    std::string apiKey;    // empty: not configured (Client::Initialize may be given one)
};

// Reads the environment and the settings file. A file that cannot be read or parsed is reported in one
// line on stderr (naming the file, never quoting it) and treated as absent.
Settings LoadSettings();
// The same, from the file at `path` only (the environment still takes precedence).
Settings LoadSettings(const std::filesystem::path& path);
std::filesystem::path DefaultSettingsPath();

// 32 characters, each 0-9 or a-f.
bool IsValidApiKey(std::string_view key);
// http:// or https:// followed by a host.
bool IsValidEndpoint(std::string_view endpoint);
// "https://host:port" of an endpoint: what may be printed of it (no user, password, path or query).
std::string EndpointOrigin(std::string_view endpoint);

}  // namespace Engine::Analytics
