#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/cli/DefaultLevelPath.h"
#include "app/game/HospitalGame.h"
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
