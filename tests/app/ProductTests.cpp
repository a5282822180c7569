// The game's names on what the engine says: its lines carry "cradlewick: " for the whole of a run.
#include "app/cli/Product.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/App.h"
#include "base/Log.h"
#include "TempDirectory.h"
#include "app/session/WorldGame.h"

namespace Cradlewick::App {
namespace {

// A preferences path that is really a folder makes the engine log a line during the run, and one
// more is logged after it; only the first may carry the prefix.
TEST(Product, TheEnginesLinesOfARunCarryTheGamesNameAndOnlyDuringIt) {
    Engine::Testing::TempDirectory dir;
    std::filesystem::create_directory(dir / "a-folder.db");  // the store cannot open it: it says so
    AppEnvironment environment;
    environment.defaults = OptionDefaults{dir / "default-store/prefs.sqlite3", dir / "default-level.json"};
    environment.prepareGame = [](const Options&) {
        return PreparedGame{std::make_unique<Testing::WorldGame>(), {}};
    };
    std::ostringstream out, err;
    // The engine's lines go to the process's stderr and not to `err`, so capturing has to start
    // before RunApp.
    testing::internal::CaptureStderr();
    RunApp({"--headless", "--frames", "1", "--prefs", (dir / "a-folder.db").string()}, out, err, environment);
    Engine::Log(Engine::LogLevel::Info, "after the run");
    const std::string notices = testing::internal::GetCapturedStderr();
    // rfind with position 0 matches only at the very start, so nothing may come before the prefix.
    EXPECT_EQ(notices.rfind("cradlewick: could not open preferences file " + (dir / "a-folder.db").string(), 0), 0u)
        << notices;
    EXPECT_TRUE(notices.ends_with("\nafter the run\n")) << notices;
}

// The names are spelled out here instead of being taken from the code, so a rename fails the test.
TEST(Product, TheAnalyticsSettingsKeepTheirDocumentedNames) {
    const Engine::Analytics::SettingsSources sources = AnalyticsSettingsSources();
    EXPECT_EQ(sources.endpointVariable, "CRADLEWICK_ANALYTICS_ENDPOINT");
    EXPECT_EQ(sources.apiKeyVariable, "CRADLEWICK_ANALYTICS_API_KEY");
    EXPECT_EQ(sources.fileVariable, "CRADLEWICK_ANALYTICS_SETTINGS");
    EXPECT_EQ(sources.folder, "cradlewick");
}

}  // namespace
}  // namespace Cradlewick::App
