/*
 * Works out the endpoint and key by laying environment variables over a JSON file. The host stores
 * its names through SetSettingsSources first; LoadSettings then reads the file that
 * DefaultSettingsPath picks and overwrites each field whose variable has a value. Loading does not
 * validate: IsValidApiKey and IsValidEndpoint are separate calls. The installed sources are one
 * process-wide object without a lock.
 */
#include "engine/analytics/Settings.h"

#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

#include "base/Log.h"

namespace Engine::Analytics {
namespace {

const char* NonEmptyVariable(const std::string& name) {
    if (name.empty()) return nullptr;
    const char* value = std::getenv(name.c_str());
    // The pointer belongs to the environment and may dangle once the variable changes, so callers
    // copy the text at once.
    return value && *value ? value : nullptr;
}

SettingsSources& Installed() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static SettingsSources sources;
    return sources;
}

std::filesystem::path Home() {
    if (const char* home = NonEmptyVariable("HOME")) return home;
    // Without HOME the user database is asked. Its result lies in storage that a later call may
    // overwrite; the returned path is a copy.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) return user->pw_dir;
    return {};
}

Settings ReadFile(const std::filesystem::path& path) {
    Settings settings;
    std::error_code error;
    // With the error code, exists does not throw: a path that cannot be examined counts as
    // missing, without a warning.
    if (path.empty() || !std::filesystem::exists(path, error)) return settings;
    std::ifstream file(path);
    // Parse errors are not passed on: their text quotes the file, which holds the key.
    const nlohmann::json parsed = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
    if (!file.is_open() || parsed.is_discarded() || !parsed.is_object()) {
        LogFormat(LogLevel::Warning, "analytics settings file %s is not a JSON object; ignoring it",
                  path.c_str());
        return settings;
    }
    const auto text = [&](const char* name) {
        const auto found = parsed.find(name);
        // A value of another type, such as a number for "api_key", reads as empty.
        return found != parsed.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    settings.endpoint = text("endpoint");
    settings.apiKey = text("api_key");
    return settings;
}

}  // namespace

void SetSettingsSources(SettingsSources sources) { Installed() = std::move(sources); }

const SettingsSources& InstalledSettingsSources() { return Installed(); }

std::filesystem::path DefaultSettingsPath(const SettingsSources& sources) {
    // Wins even when no file exists there; the default folders are then not tried.
    if (const char* explicitPath = NonEmptyVariable(sources.fileVariable)) return explicitPath;
    if (sources.folder.empty()) return {};
    std::filesystem::path config;
    if (const char* xdg = NonEmptyVariable("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        config = xdg;
    } else if (std::filesystem::path home = Home(); !home.empty()) {
        config = home / ".config";
    } else {
        return {};
    }
    return config / sources.folder / "analytics.json";
}

Settings LoadSettings() { return LoadSettings(InstalledSettingsSources()); }

Settings LoadSettings(const SettingsSources& sources) { return LoadSettings(sources, DefaultSettingsPath(sources)); }

Settings LoadSettings(const SettingsSources& sources, const std::filesystem::path& path) {
    Settings settings = ReadFile(path);
    settings.endpointVariable = sources.endpointVariable;
    // Each field is overridden by itself, so an endpoint from the environment can go with a key
    // from the file.
    if (const char* endpoint = NonEmptyVariable(sources.endpointVariable)) settings.endpoint = endpoint;
    if (const char* key = NonEmptyVariable(sources.apiKeyVariable)) settings.apiKey = key;
    return settings;
}

bool IsValidApiKey(std::string_view key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

namespace {

// The part after "scheme://" up to the path, and the scheme; empty when the URL has neither.
struct UrlParts {
    // The authority points into the caller's URL and must not outlive it.
    std::string_view scheme, authority;
};

UrlParts Split(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.substr(0, scheme.size()) != scheme) continue;
        std::string_view rest = url.substr(scheme.size());
        return {scheme, rest.substr(0, rest.find_first_of("/?#"))};
    }
    return {};
}

}  // namespace

bool IsValidEndpoint(std::string_view endpoint) {
    const UrlParts parts = Split(endpoint);
    // Without an '@', rfind gives npos, and adding 1 wraps to 0, which keeps the whole authority.
    // "u:p@h:8080" becomes "h:8080".
    const std::string_view host = parts.authority.substr(parts.authority.rfind('@') + 1);
    return !parts.scheme.empty() && !host.empty() && host[0] != ':' &&
           endpoint.find_first_of(" \t\r\n") == std::string_view::npos;
}

std::string EndpointOrigin(std::string_view endpoint) {
    const UrlParts parts = Split(endpoint);
    if (parts.scheme.empty()) return "(not an http or https URL)";
    // The last '@' counts, so a password that contains one is cut off whole: "u:p@q@h" prints as
    // "h".
    const std::size_t at = parts.authority.rfind('@');
    return std::string(parts.scheme) + std::string(parts.authority.substr(at == std::string_view::npos ? 0 : at + 1));
}

}  // namespace Engine::Analytics
