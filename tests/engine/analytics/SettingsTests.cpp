// The analytics settings: where they come from, which keys pass, and that the key is never printed.
#include "engine/analytics/AnalyticsTesting.h"
#include "engine/analytics/Settings.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace Engine::Analytics {
namespace {

using Engine::Testing::TempDirectory;

TEST(AnalyticsSettingsTest, OnlyThirtyTwoLowercaseHexDigitsMakeAnApiKey) {
    struct Case {
        const char* key;
        bool valid;
    };
    const Case cases[] = {
        {"0123456789abcdef0123456789abcdef", true},
        {"ffffffffffffffffffffffffffffffff", true},
        {"0123456789ABCDEF0123456789ABCDEF", false},  // upper case
        {"0123456789abcdef0123456789abcde", false},   // 31
        {"0123456789abcdef0123456789abcdef0", false}, // 33
        {"0123456789abcdefg123456789abcdef", false},  // not hex
        {"0123456789abcdef 123456789abcdef", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidApiKey(c.key), c.valid) << '"' << c.key << '"';
}

TEST(AnalyticsSettingsTest, EndpointsAreHttpUrlsAndOnlyTheirOriginIsShown) {
    EXPECT_TRUE(IsValidEndpoint("https://collector.example.com/batch"));
    EXPECT_TRUE(IsValidEndpoint("http://127.0.0.1:8080/batch"));
    EXPECT_FALSE(IsValidEndpoint("ftp://example.com/batch"));
    EXPECT_FALSE(IsValidEndpoint("https:///batch"));
    EXPECT_FALSE(IsValidEndpoint("collector.example.com"));
    EXPECT_EQ(EndpointOrigin("https://user:secret@collector.example.com:8443/batch?token=x"),
              "https://collector.example.com:8443");
}

// The names a game hands over; the engine knows none of its own.
const SettingsSources kSources{"GAME_ANALYTICS_ENDPOINT", "GAME_ANALYTICS_API_KEY", "GAME_ANALYTICS_SETTINGS", "game"};

TEST(AnalyticsSettingsTest, TheFileIsLookedForUnderTheGamesNames) {
    struct Case {
        const char* name;
        const char* fileVariable;
        const char* configHome;
        SettingsSources sources;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"FileVariable", "/etc/game.json", "/data/config", kSources, "/etc/game.json"},
        {"ConfigHome", nullptr, "/data/config", kSources, "/data/config/game/analytics.json"},
        {"RelativeConfigHome", nullptr, "config", kSources, "/home/player/.config/game/analytics.json"},
        {"NoNames", "/etc/game.json", "/data/config", SettingsSources{}, ""},
    };
    const auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> home = saved("HOME"), configHome = saved("XDG_CONFIG_HOME");
    set("HOME", "/home/player");
    for (const Case& c : cases) {
        set("GAME_ANALYTICS_SETTINGS", c.fileVariable);
        set("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(DefaultSettingsPath(c.sources), c.expected) << c.name;
    }
    unsetenv("GAME_ANALYTICS_SETTINGS");
    set("HOME", home ? home->c_str() : nullptr);
    set("XDG_CONFIG_HOME", configHome ? configHome->c_str() : nullptr);
}

class AnalyticsSettingsFileTest : public ::testing::Test {
protected:
    TempDirectory directory;
    const std::filesystem::path path = directory / "analytics.json";

    void SetUp() override {
        unsetenv(kSources.endpointVariable.c_str());
        unsetenv(kSources.apiKeyVariable.c_str());
    }
    void TearDown() override { SetUp(); }
    void Write(const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(AnalyticsSettingsFileTest, TheEnvironmentOverridesTheFileSettingBySetting) {
    Write(R"({"endpoint": "https://file.example.com/batch", "api_key": "ffffffffffffffffffffffffffffffff"})");
    Settings settings = LoadSettings(kSources, path);
    EXPECT_EQ(settings.endpoint, "https://file.example.com/batch");
    EXPECT_EQ(settings.apiKey, "ffffffffffffffffffffffffffffffff");

    setenv(kSources.endpointVariable.c_str(), "http://127.0.0.1:9/batch", 1);
    settings = LoadSettings(kSources, path);
    EXPECT_EQ(settings.endpoint, "http://127.0.0.1:9/batch");
    EXPECT_EQ(settings.apiKey, "ffffffffffffffffffffffffffffffff");

    setenv(kSources.apiKeyVariable.c_str(), Testing::ValidKey, 1);
    EXPECT_EQ(LoadSettings(kSources, directory / "missing.json").apiKey, Testing::ValidKey);
}

TEST_F(AnalyticsSettingsFileTest, NothingSetMeansNothingSentAndNoComplaint) {
    ::testing::internal::CaptureStderr();
    const Settings settings = LoadSettings(kSources, directory / "missing.json");
    Client client(ClientOptions::From(settings));
    client.Initialize();
    client.LogEvent("game_start", {{"count", 1}});
    EXPECT_FALSE(client.IsSending());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A bad key stops sending and is reported without a trace of itself, whether it comes from the game,
// the environment or a file that does not even parse.
TEST_F(AnalyticsSettingsFileTest, ABadKeyIsRefusedAndNeverPrinted) {
    const std::string badKey = "0123456789ABCDEF0123456789abcdeZ";
    ::testing::internal::CaptureStderr();
    {
        Client client(Testing::FastOptions("http://127.0.0.1:9/batch"));
        client.SetLogging(true);
        client.Initialize(badKey);
        EXPECT_FALSE(client.IsSending());
    }
    {
        setenv(kSources.apiKeyVariable.c_str(), badKey.c_str(), 1);
        Client client(ClientOptions::From(LoadSettings(kSources, directory / "missing.json")));
        client.Initialize();
        EXPECT_FALSE(client.IsSending());
        unsetenv(kSources.apiKeyVariable.c_str());
    }
    Write(R"({"endpoint": "https://file.example.com/batch", "api_key": ")" + badKey + R"(" oops})");
    EXPECT_EQ(LoadSettings(kSources, path).apiKey, "");
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find("API key is malformed"), std::string::npos) << errors;
    EXPECT_NE(errors.find("is not a JSON object"), std::string::npos) << errors;
    // Not the key, nor any 8 characters of it.
    for (std::size_t at = 0; at + 8 <= badKey.size(); ++at)
        EXPECT_EQ(errors.find(badKey.substr(at, 8)), std::string::npos) << errors;
}

}  // namespace
}  // namespace Engine::Analytics
