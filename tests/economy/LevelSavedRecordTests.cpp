// The hospital level on a store holding one damaged record: the key is named in one line, the game plays
// with the default, and a run of one frame (the end of the world saving the balance included) leaves the
// stored value as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "analytics/EventAnalytics.h"
#include "analytics/EventAnalyticsPlayTimeLogger.h"
#include "app/cli/DefaultLevelPath.h"
#include "base/PreferenceStore.h"
#include "economy/BuyZonePresenter.h"
#include "economy/MoneyHolder.h"
#include "shop/BirthSpeedModificationPresenter.h"
#include "shop/MotherSpeedModificationPresenter.h"
#include "shop/PlayerSpeedModificationPresenter.h"
#include "engine/core/World.h"
#include "level/LevelBuilder.h"
#include "level/LevelReader.h"
#include "MemoryPreferencesScope.h"

namespace EconomyTesting {
namespace {

using Cradlewick::Level::LevelScene;
using Stored = std::variant<int, std::string>;

// Neither number is checked, so a row can ask for a record that breaks the rules: Zone(40, 41)
// gives {"_dynamicCost":{"_totalCost":40,"_currentCost":41}}.
std::string Zone(int total, int current) {
    return "{\"_dynamicCost\":{\"_totalCost\":" + std::to_string(total) + ",\"_currentCost\":" + std::to_string(current) +
           "}}";
}

// What the game plays with for `key` after its start.
std::string InPlay(const LevelScene& scene, const std::string& key) {
    // Each kind of value gets its own word in front, so one string comparison in the test serves
    // every kind of record.
    if (key == "MoneyBalance") return "balance " + std::to_string(scene.money->Value());
    using Cradlewick::Model::ModificationType;
    // std::to_string writes a floating-point rate with six decimals, which is why the rows spell a
    // rate of 1 as "rate 1.000000".
    if (key == "BirthSpeedRateGUID") return "rate " + std::to_string(scene.Track(ModificationType::BirthSpeed)->Value());
    if (key == "PlayerSpeedRateGUID") return "rate " + std::to_string(scene.Track(ModificationType::PlayerSpeed)->Value());
    if (key == "MotherSpeedRateGUID") return "rate " + std::to_string(scene.Track(ModificationType::MotherSpeed)->Value());
    if (key == "AllPlayTime") {
        const auto* logger = scene.analytics->GetGameObject().GetComponent<EventAnalyticsPlayTimeLogger>();
        return "played " + std::to_string(logger->Time().count());
    }
    // Any other key is looked up among the GUIDs of the zones the level built, so the zone rows
    // depend on the GUIDs and costs in the default level file.
    for (const Engine::Ref<BuyZonePresenter>& zone : scene.buyZones)
        if (zone->GUID() == key) return "cost " + std::to_string(zone->CurrentCost()) + " of " + std::to_string(zone->TotalCost());
    // No row expects this text, so a key that matches nothing fails the comparison instead of
    // passing unnoticed.
    return "no such key";
}

struct Row {
    const char* key;
    // The alternative held decides between SetInt and SetString, so 3 and "3" are different
    // records under the same key.
    Stored stored;
    const char* inPlay;
    const char* message;  // after `saved "<key>" is damaged: `
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
void PrintTo(const Row& row, std::ostream* out) { *out << row.key << " " << row.message; }

class LevelSavedRecordTest : public testing::TestWithParam<Row> {
protected:
    // As a fixture member it outlives the world in the test body, so it is still there for the
    // save at the world's end and the final check.
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
};

TEST_P(LevelSavedRecordTest, IsNamedPlayedWithTheDefaultAndLeftAloneByAOneFrameRun) {
    const Row& row = GetParam();
    if (const int* value = std::get_if<int>(&row.stored))
        Engine::Preferences().SetInt(row.key, *value);
    else
        Engine::Preferences().SetString(row.key, std::get<std::string>(row.stored));
    const auto level = Cradlewick::Level::ReadLevelFile(Cradlewick::App::DefaultLevelPath());

    // Capturing starts before the world exists and stops after its block closes, so messages from
    // loading, the frame and the teardown are all counted.
    testing::internal::CaptureStderr();
    {
        // The world ends with this block, before the stored value is compared. InPlay has to run
        // inside it, while the scene's references still have their objects.
        Engine::World world;
        LevelScene scene;
        world.LoadScene([&](Engine::World& w) { scene = Cradlewick::Level::BuildLevel(w, level); });
        world.RunFrames(1, 0.02f);
        EXPECT_EQ(InPlay(scene, row.key), row.inPlay);
    }
    const std::string err = testing::internal::GetCapturedStderr();

    const std::string line = std::string("saved \"") + row.key + "\" is damaged: " + row.message;
    int lines = 0;
    // The search resumes one character after each match, so a repeated report is counted too: 0
    // means the key was not named, 2 that it was named twice. Only the start of the message is
    // matched, so text may follow it.
    for (std::size_t at = err.find(line); at != std::string::npos; at = err.find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 1) << err;
    if (const int* value = std::get_if<int>(&row.stored))
        EXPECT_EQ(Engine::Preferences().GetInt(row.key, -1), *value);
    else
        EXPECT_EQ(Engine::Preferences().GetString(row.key), std::get<std::string>(row.stored));
}

// Several rows sit just past a limit: 2147483648 is one more than a 32-bit int holds, and 41 is
// one above a total of 40. The bed-3 row with a stored total of 30 still expects 70 of 70, so a
// damaged record is dropped whole and none of its fields are used.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelSavedRecordTest,
    testing::Values(
        Row{"MoneyBalance", R"({"_value":-40})", "balance 0", "$._value is below 0"},
        Row{"MoneyBalance", R"({"_value":"350"})", "balance 0", "$._value is not an integer"},
        Row{"MoneyBalance", R"({"_value":2147483648})", "balance 0", "$._value is out of range"},
        Row{"MoneyBalance", 350, "balance 0", "a number where the game writes a text"},
        Row{"bed-2", Zone(40, 41), "cost 40 of 40", "$._dynamicCost._currentCost is above _totalCost"},
        Row{"bed-2", Zone(40, -7), "cost 40 of 40", "$._dynamicCost._currentCost is below 0"},
        Row{"bed-3", Zone(0, 0), "cost 70 of 70", "$._dynamicCost._totalCost is below 1"},
        Row{"bed-3", R"({"_dynamicCost":{"_totalCost":30}})", "cost 70 of 70",
            "$._dynamicCost._currentCost is above _totalCost"},
        Row{"east-wing", "unlocked", "cost 250 of 250", "not valid JSON"},
        Row{"BirthSpeedRateGUID", 3, "rate 1.000000", "outside 0 to 2"},
        Row{"PlayerSpeedRateGUID", 4, "rate 1.000000", "outside 0 to 3"},
        Row{"MotherSpeedRateGUID", -1, "rate 1.000000", "outside 0 to 3"},
        Row{"PlayerSpeedRateGUID", "3", "rate 1.000000", "a text where the game writes a whole number"},
        Row{"AllPlayTime", "ten minutes", "played 0", "not a total play time of zero or more"},
        Row{"AllPlayTime", "-00:05:00", "played 0", "not a total play time of zero or more"}));

}  // namespace
}  // namespace EconomyTesting
