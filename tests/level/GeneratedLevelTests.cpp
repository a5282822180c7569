// The larger hospitals the growth benchmark plays (scripts/bench/generate-level) must stay levels the
// game accepts: the same checks as the shipped one (every point on the mesh, every hidden area opened
// by one Platform zone), and the size they claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "TempDirectory.h"
#include "app/cli/DefaultLevelPath.h"
#include "level/LevelError.h"
#include "level/LevelReader.h"

namespace Cradlewick::Level {
namespace {

int Count(const LevelData& level, UnlockableObjectType type) {
    return static_cast<int>(std::count_if(level.buyZones.begin(), level.buyZones.end(),
                                          [type](const BuyZoneData& zone) { return zone.unlocks == type; }));
}

TEST(GeneratedLevelTest, EveryScaleIsAValidLevelWithItsBedsAndWings) {
    // A non-zero status from the shell skips the test, so a machine that cannot run python3
    // reports no failure.
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run the generator";
    const auto shipped = App::DefaultLevelPath();
    // Found from the shipped level's path: up out of the file's directory to its parent, then down
    // into scripts/bench.
    const auto script = shipped.parent_path().parent_path() / "scripts" / "bench" / "generate-level";
    const LevelData real = ReadLevelFile(shipped);
    Engine::Testing::TempDirectory dir;
    struct Case {
        int scale;
        bool bought;
    };
    for (const Case c : {Case{1, false}, Case{4, false}, Case{4, true}, Case{16, true}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.bought ? " bought" : ""));
        // The suffix keeps the two runs at scale 4 apart: level-4.json and level-4b.json.
        const auto out = dir.Path() / ("level-" + std::to_string(c.scale) + (c.bought ? "b" : "") + ".json");
        // The single quotes hold a path with spaces together as one shell argument.
        const std::string command = "python3 '" + script.string() + "' --scale " + std::to_string(c.scale) +
                                    (c.bought ? " --bought" : "") + " --from '" + shipped.string() + "' --out '" +
                                    out.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        LevelData level;
        try {
            level = ReadLevelFile(out);
        } catch (const LevelError& error) {
            // FAIL returns from the test, so the counts below never run on an empty level, and the
            // remaining cases are not tried.
            FAIL() << error.Describe(out.string());
        }
        EXPECT_EQ(Count(level, UnlockableObjectType::HospitalBed), c.scale * Count(real, UnlockableObjectType::HospitalBed));
        EXPECT_EQ(level.areas.size(), c.scale * real.areas.size());
        // One area is open from the start and the others have one Platform zone apiece: from the
        // shipped level's three areas, scale 4 makes 12 areas and 11 such zones.
        EXPECT_EQ(Count(level, UnlockableObjectType::Platform), static_cast<int>(level.areas.size()) - 1);
        const bool allBought = std::all_of(level.buyZones.begin(), level.buyZones.end(),
                                           [](const BuyZoneData& zone) { return zone.alwaysUnlocked; });
        // Checked both ways: without --bought at least one zone must not be unlocked from the
        // start.
        EXPECT_EQ(allBought, c.bought);
    }
}

}  // namespace
}  // namespace Cradlewick::Level
