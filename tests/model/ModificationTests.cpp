/*
 * Runs one set of tests over three upgrade tracks, each described by a Track row with its save
 * key, type and expected levels. A track starts at level 0, moves up one level per Upgrade and
 * stores just the level number, so the values themselves come from the class's own table after a
 * Load. The tests build their objects through the row's factory, and the preference store carries
 * the level from one object to the next.
 */
#include "model/Modification.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/PreferenceStore.h"
#include "model/BirthSpeedRateModification.h"
#include "MemoryPreferencesScope.h"
#include "model/MotherSpeedRateModification.h"
#include "model/PlayerSpeedRateModification.h"

namespace Cradlewick::Model {
namespace {

using Level = ModificationData<float>;

// Holds a factory rather than an object, so each test, and each damaged value within a test,
// starts with a new modification at level 0.
struct Track {
    const char* name;
    std::unique_ptr<Modification<float>> (*make)();
    std::string key;
    ModificationType type;
    std::vector<Level> levels;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter by name in
// its messages.
void PrintTo(const Track& value, std::ostream* out) { *out << value.name; }

// Gives the differing classes one function signature, so that a plain function pointer in Track
// can hold any of them.
template <class T>
std::unique_ptr<Modification<float>> Make() {
    return std::make_unique<T>();
}

std::vector<Track> Tracks() {
    return {
        {"BirthSpeed", &Make<BirthSpeedRateModification>, "BirthSpeedRateGUID", ModificationType::BirthSpeed,
         {{100, 1.0f}, {200, 1.2f}, {300, 1.3f}}},
        {"PlayerSpeed", &Make<PlayerSpeedRateModification>, "PlayerSpeedRateGUID", ModificationType::PlayerSpeed,
         {{100, 1.0f}, {200, 1.1f}, {300, 1.2f}, {400, 1.3f}}},
        {"MotherSpeed", &Make<MotherSpeedRateModification>, "MotherSpeedRateGUID", ModificationType::MotherSpeed,
         {{100, 1.0f}, {200, 1.1f}, {300, 1.2f}, {400, 1.3f}}},
    };
}

class TrackTest : public testing::TestWithParam<Track> {
protected:
    Testing::MemoryPreferencesScope _preferences;
};

TEST_P(TrackTest, HasItsTypeAndTable) {
    const Track& track = GetParam();
    const auto modification = track.make();
    EXPECT_EQ(modification->Type(), track.type);
    EXPECT_EQ(modification->Data(), track.levels);
}

TEST_P(TrackTest, WalksItsLevelsUpToTheLastAndNoFurther) {
    const Track& track = GetParam();
    const auto modification = track.make();
    const IModification<float>& readOnly = *modification;

    // Stops one short of the last level, because the body upgrades at its end. With three levels
    // it runs for 0 and 1 and leaves the track at 2.
    for (std::size_t level = 0; level + 1 < track.levels.size(); ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(modification->Level(), static_cast<int>(level));
        EXPECT_EQ(modification->LastLevel(), static_cast<int>(track.levels.size()) - 1);
        EXPECT_EQ(readOnly.CurrentModificationValue(), track.levels[level].Value());
        // Values found in no track, so a call that returns true without filling in `next` is
        // noticed.
        Level next{-1, -1.0f};
        EXPECT_TRUE(modification->TryGetNextModification(next));
        EXPECT_EQ(next, track.levels[level + 1]);
        modification->Upgrade();
    }

    EXPECT_EQ(readOnly.CurrentModificationValue(), track.levels.back().Value());
    EXPECT_EQ(modification->Level(), modification->LastLevel());
    Level next{-1, -1.0f};
    EXPECT_FALSE(modification->TryGetNextModification(next));
    // At the last level the out parameter is overwritten with zeros too; a caller can't count on
    // its old content surviving.
    EXPECT_EQ(next, Level(0, 0.0f));
    // Written out instead of using EXPECT_THROW because the message, which must be empty, is
    // checked as well.
    try {
        modification->Upgrade();
        ADD_FAILURE() << "Upgrade past the last level succeeded";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "");
    }
    EXPECT_EQ(readOnly.CurrentModificationValue(), track.levels.back().Value());
}

TEST_P(TrackTest, SavesTheLevelAsOneIntUnderItsKey) {
    const Track& track = GetParam();
    const auto modification = track.make();
    modification->Upgrade();
    modification->Save();
    // The fallback of -1 is no level, so a missing key can't pass for a saved one.
    EXPECT_EQ(Engine::Preferences().GetInt(track.key, -1), 1);

    const auto loaded = track.make();
    loaded->Load();
    EXPECT_EQ(loaded->CurrentModificationValue(), track.levels[1].Value());
}

TEST_P(TrackTest, LoadWithoutAKeyKeepsTheLevel) {
    const Track& track = GetParam();
    const auto modification = track.make();
    modification->Upgrade();
    // Nothing was saved, so the key is absent. Load must then leave level 1 alone and not fall
    // back to level 0.
    modification->Load();
    EXPECT_EQ(modification->CurrentModificationValue(), track.levels[1].Value());
}

// The game writes 0 to the last level only. Anything else under the key is damaged: one line names the
// key, the track plays at level 0 (no upgrade for free), and the stored value stays until a purchase.
TEST_P(TrackTest, AStoredValueTheGameNeverWritesIsDamagedPlayedAtLevelZeroAndKept) {
    const Track& track = GetParam();
    const int last = static_cast<int>(track.levels.size()) - 1;
    const std::string range = "outside 0 to " + std::to_string(last);
    struct Case {
        std::variant<int, std::string> stored;
        std::string why;
    };
    // The value just past the end is the closest wrong one: for BirthSpeed, with levels 0 to 2,
    // that is 3. The text "2" is refused although it reads as a valid level, since the kind of the
    // stored value counts too.
    for (const Case& c : {Case{99, range}, Case{last + 1, range}, Case{-3, range},
                          Case{std::numeric_limits<int>::min(), range},
                          Case{std::string("2"), "a text where the game writes a whole number"}}) {
        SCOPED_TRACE(c.why);
        const auto store = [&] {
            if (const int* level = std::get_if<int>(&c.stored))
                Engine::Preferences().SetInt(track.key, *level);
            else
                Engine::Preferences().SetString(track.key, std::get<std::string>(c.stored));
        };
        const auto unchanged = [&] {
            // The fallback 7 equals none of the stored numbers, so a deleted key counts as
            // changed.
            if (const int* level = std::get_if<int>(&c.stored)) return Engine::Preferences().GetInt(track.key, 7) == *level;
            return Engine::Preferences().GetString(track.key) == std::get<std::string>(c.stored);
        };
        // Needed on every pass: the previous case ended by saving level 1 under the same key.
        store();
        const auto modification = track.make();
        testing::internal::CaptureStderr();
        modification->Load();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_THAT(err, testing::StartsWith("saved \"" + track.key + "\" is damaged: " + c.why));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(modification->CurrentModificationValue(), track.levels[0].Value());
        Level next;
        EXPECT_TRUE(modification->TryGetNextModification(next));
        EXPECT_EQ(next, track.levels[1]);

        modification->Save();
        EXPECT_TRUE(unchanged()) << "level 0 again is no purchase";
        // A real change of level lifts the hold on the stored value, and Save now replaces it,
        // even where a text stood, with the number 1.
        modification->Upgrade();
        modification->Save();
        EXPECT_EQ(Engine::Preferences().GetInt(track.key, -1), 1);
    }
}

// The generator puts the track's name into the test name in place of an index. GoogleTest requires
// such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tracks, TrackTest, testing::ValuesIn(Tracks()),
                         [](const testing::TestParamInfo<Track>& info) { return std::string(info.param.name); });

// Level 2 is the third entry of 1.0, 1.1, 1.2, 1.3, which guards against counting levels from 1.
TEST(MotherSpeedTrackTest, LevelTwoSavedIsReadBackAsTheRateOneTwo) {
    Testing::MemoryPreferencesScope preferences;
    MotherSpeedRateModification saved;
    saved.Upgrade();
    saved.Upgrade();
    saved.Save();
    EXPECT_EQ(Engine::Preferences().GetInt("MotherSpeedRateGUID", -1), 2);

    MotherSpeedRateModification loaded;
    loaded.Load();
    EXPECT_EQ(loaded.CurrentModificationValue(), 1.2f);
}

}  // namespace
}  // namespace Cradlewick::Model
