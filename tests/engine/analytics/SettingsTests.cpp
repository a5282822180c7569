// The analytics settings: where they come from, which keys pass, and that the key is never printed.
#include "engine/analytics/AnalyticsTesting.h"
#include "engine/analytics/Settings.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

class AnalyticsSettingsFileTest : public ::testing::Test {
protected:
    TempDirectory directory;
    const std::filesystem::path path = directory / "analytics.json";

    void SetUp() override {
        unsetenv(EndpointVariable);
        unsetenv(ApiKeyVariable);
    }
    void TearDown() override { SetUp(); }
    void Write(const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(AnalyticsSettingsFileTest, TheEnvironmentOverridesTheFileSettingBySetting) {
    Write(R"({"endpoint": "https://file.example.com/batch", "api_key": "ffffffffffffffffffffffffffffffff"})");
    Settings settings = LoadSettings(path);
    EXPECT_EQ(settings.endpoint, "https://file.example.com/batch");
    EXPECT_EQ(settings.apiKey, "ffffffffffffffffffffffffffffffff");

    setenv(EndpointVariable, "http://127.0.0.1:9/batch", 1);
    settings = LoadSettings(path);
    EXPECT_EQ(settings.endpoint, "http://127.0.0.1:9/batch");
    EXPECT_EQ(settings.apiKey, "ffffffffffffffffffffffffffffffff");

    setenv(ApiKeyVariable, Testing::ValidKey, 1);
    EXPECT_EQ(LoadSettings(directory / "missing.json").apiKey, Testing::ValidKey);
}

TEST_F(AnalyticsSettingsFileTest, NothingSetMeansNothingSentAndNoComplaint) {
    ::testing::internal::CaptureStderr();
    const Settings settings = LoadSettings(directory / "missing.json");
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
        setenv(ApiKeyVariable, badKey.c_str(), 1);
        Client client(ClientOptions::From(LoadSettings(directory / "missing.json")));
        client.Initialize();
        EXPECT_FALSE(client.IsSending());
        unsetenv(ApiKeyVariable);
    }
    Write(R"({"endpoint": "https://file.example.com/batch", "api_key": ")" + badKey + R"(" oops})");
    EXPECT_EQ(LoadSettings(path).apiKey, "");
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find("API key is malformed"), std::string::npos) << errors;
    EXPECT_NE(errors.find("is not a JSON object"), std::string::npos) << errors;
    // Not the key, nor any 8 characters of it.
    for (std::size_t at = 0; at + 8 <= badKey.size(); ++at)
        EXPECT_EQ(errors.find(badKey.substr(at, 8)), std::string::npos) << errors;
}

}  // namespace
}  // namespace Engine::Analytics
