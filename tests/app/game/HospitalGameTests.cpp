#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/cli/DefaultLevelPath.h"
#include "app/game/HospitalGame.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempDirectory.h"

namespace Cradlewick::App {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The binary's logic on the default hospital, in a directory of its own.
class HospitalGameTest : public testing::Test {
protected:
    Engine::Testing::TempDirectory dir;
    std::ostringstream out, err;

    int Run(std::vector<std::string> arguments) {
        out.str("");
        err.str("");
        AppEnvironment environment;
        environment.defaults = OptionDefaults{dir / "prefs.sqlite3", DefaultLevelPath()};
        environment.prepareGame = PrepareHospitalGame;
        return RunApp(arguments, out, err, environment);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // A store that starts with a balance, so the bot has something to buy from the first frame.
    void StoreWithBalance(const std::string& name, int balance) const {
        Engine::SqlitePreferenceStore store(dir / name);
        store.SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        store.Flush();
    }
    nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(ReadText(dir / name)); }
};

TEST_F(HospitalGameTest, AShortGameDumpsWhatExists) {
    ASSERT_EQ(Run({"--headless", "--seconds", "3", "--dump-state", Path("s.json"), "--timeline", Path("t.csv")}), 0)
        << err.str();
    const auto dump = nlohmann::json::parse(ReadText(dir / "s.json"));
    EXPECT_EQ(dump["frame"], 180);
    EXPECT_EQ(dump["balance"], 0);
    ASSERT_EQ(dump["buyZones"].size(), 19u);
    EXPECT_EQ(dump["buyZones"][0]["id"], "bed-1");
    EXPECT_EQ(dump["buyZones"][0]["unlocked"], true);  // always unlocked
    EXPECT_EQ(dump["buyZones"][3]["unlocked"], false);
    EXPECT_EQ(dump["buyZones"][3]["currentCost"], dump["buyZones"][3]["total"]);
    EXPECT_EQ(dump["stacks"][0]["capacity"], 5);
    EXPECT_EQ(dump["ledger"]["expectedBalance"], dump["balance"]);
    EXPECT_EQ(ReadText(dir / "t.csv"), "time,event,id,type,cost,balance\n");
}

TEST_F(HospitalGameTest, TheSameSeedGivesTheSameDump) {
    // The joystick walks the player about; two runs on fresh stores must agree byte for byte.
    std::ofstream(dir / "walk.txt") << "at 0 joystick 1 0\nat 1 joystick 0 1\nat 2.5 joystick -0.5 -0.5\nat 3 joystick 0 0\n";
    ASSERT_EQ(Run({"--headless", "--seconds", "4", "--seed", "7", "--prefs", Path("a.db"), "--input", Path("walk.txt"),
                   "--dump-state", Path("a.json")}),
              0)
        << err.str();
    ASSERT_EQ(Run({"--headless", "--seconds", "4", "--seed", "7", "--prefs", Path("b.db"), "--input", Path("walk.txt"),
                   "--dump-state", Path("b.json")}),
              0)
        << err.str();
    EXPECT_EQ(ReadText(dir / "a.json"), ReadText(dir / "b.json"));
    // The stick did walk the player away from the start (0, -5.5).
    const auto dump = nlohmann::json::parse(ReadText(dir / "a.json"));
    EXPECT_GT(dump["player"]["position"][0].get<double>(), 3.0);
}

TEST_F(HospitalGameTest, TheBotBuysThroughTheJoystickAndItsRecordingReplaysTheSameGame) {
    StoreWithBalance("bot.db", 300);
    StoreWithBalance("replay.db", 300);
    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--autoplay", "--prefs", Path("bot.db"), "--record", Path("bot.txt"),
                   "--dump-state", Path("bot.json"), "--timeline", Path("bot.csv")}),
              0)
        << err.str();
    const auto dump = Dump("bot.json");
    // 300 buys the three cheapest beds (40 + 70 + 100) at once, walking into each zone and standing still
    // there; the hospital then earns more.
    EXPECT_GE(dump["unlockedZones"], 6);
    EXPECT_EQ(dump["ledger"]["expectedBalance"], dump["balance"]);
    const std::string timeline = ReadText(dir / "bot.csv");
    EXPECT_NE(timeline.find(",unlock,bed-2,HospitalBed,40,260\n"), std::string::npos) << timeline;
    EXPECT_NE(timeline.find(",unlock,bed-3,HospitalBed,70,190\n"), std::string::npos) << timeline;
    EXPECT_NE(timeline.find(",unlock,bed-4,HospitalBed,100,90\n"), std::string::npos) << timeline;

    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--input", Path("bot.txt"), "--prefs", Path("replay.db"),
                   "--dump-state", Path("replay.json")}),
              0)
        << err.str();
    EXPECT_EQ(ReadText(dir / "replay.json"), ReadText(dir / "bot.json"));
}

TEST_F(HospitalGameTest, ProgressSurvivesAStopAndAContinuedRun) {
    StoreWithBalance("split.db", 300);
    StoreWithBalance("whole.db", 300);
    ASSERT_EQ(Run({"--headless", "--seconds", "4", "--autoplay", "--prefs", Path("split.db")}), 0) << err.str();
    ASSERT_EQ(Run({"--headless", "--seconds", "16", "--autoplay", "--prefs", Path("split.db"), "--dump-state",
                   Path("split.json")}),
              0)
        << err.str();
    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--autoplay", "--prefs", Path("whole.db"), "--dump-state",
                   Path("whole.json")}),
              0)
        << err.str();
    const auto split = Dump("split.json"), whole = Dump("whole.json");
    EXPECT_EQ(split["balance"], whole["balance"]);
    for (std::size_t i = 0; i < whole["buyZones"].size(); ++i)
        EXPECT_EQ(split["buyZones"][i], whole["buyZones"][i]) << whole["buyZones"][i]["id"];
}

TEST_F(HospitalGameTest, ABadLevelStopsTheStartAndWritesNothing) {
    auto level = nlohmann::ordered_json::parse(ReadText(DefaultLevelPath()));
    level["note"]["value"] = 0;
    std::ofstream(dir / "bad.json") << level.dump();
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--level", Path("bad.json"), "--dump-state", Path("s.json"),
                   "--record", Path("r.txt")}),
              2);
    EXPECT_EQ(err.str(), "cradlewick: " + Path("bad.json") + ": note.value: must be at least 1, got 0\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3"));
    EXPECT_FALSE(std::filesystem::exists(dir / "s.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "r.txt"));
}

}  // namespace
}  // namespace Cradlewick::App
