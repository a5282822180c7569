#pragma once
// Where the analytics client sends to and with which key. Nothing here is required: with no settings at
// all the game runs as before and its events only gather in the outbox.
//
// Each setting comes from its environment variable when that is set and not empty, else from the settings
// file, a JSON object such as
//   {"endpoint": "https://collector.example.com/batch", "api_key": "0123456789abcdef0123456789abcdef"}
// found at the file variable's path, else $XDG_CONFIG_HOME/<folder>/analytics.json (when that variable is
// absolute), else ~/.config/<folder>/analytics.json. A missing file is no error. The variables' names and
// the folder are the game's (SettingsSources), handed over by the host.
//
// The API key is a secret: no message of this client ever contains it, nor the contents of the file.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Analytics {

// The game's names: its environment variables and its folder under the user's config home. Empty names
// are not looked up.
struct SettingsSources {
    std::string endpointVariable;
    std::string apiKeyVariable;
    std::string fileVariable;
    std::filesystem::path folder;
};

struct Settings {
    std::string endpoint;  // an http:// or https:// URL; empty: send nothing
    std::string apiKey;    // empty: not configured (Client::Initialize may be given one)
    std::string endpointVariable;  // the variable the endpoint is read from, for the notice without one
};

// The sources LoadSettings() reads: the host installs the game's before the first client is made (the
// process-wide client reads them); none installed: no variable and no file, so nothing is sent.
void SetSettingsSources(SettingsSources sources);
const SettingsSources& InstalledSettingsSources();

// Reads the environment and the settings file. A file that cannot be read or parsed is reported in one
// line (Log.h; naming the file, never quoting it) and treated as absent.
Settings LoadSettings();
Settings LoadSettings(const SettingsSources& sources);
// The same, from the file at `path` only (the environment still takes precedence).
Settings LoadSettings(const SettingsSources& sources, const std::filesystem::path& path);
std::filesystem::path DefaultSettingsPath(const SettingsSources& sources);

// 32 characters, each 0-9 or a-f.
bool IsValidApiKey(std::string_view key);
// http:// or https:// followed by a host.
bool IsValidEndpoint(std::string_view endpoint);
// "https://host:port" of an endpoint: what may be printed of it (no user, password, path or query).
std::string EndpointOrigin(std::string_view endpoint);

}  // namespace Engine::Analytics
