// The track table every list of upgrade tracks is read from: the game's rows are pinned (saved keys,
// scripted button names and analytics names must never change), and an added row is checked and can go.
#include "model/ModificationTypeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "ErrorExpectations.h"

namespace Cradlewick::Model {
namespace {

// A type that has no row in the game's table, as the first test confirms, so a test can add it
// without a clash.
constexpr auto kExtra = static_cast<ModificationType>(7);

TEST(ModificationTypeTable, HoldsTheGamesThreeTracksInTheSheetsOrder) {
    struct Pinned {
        ModificationType type;
        const char* name;
        const char* key;
        const char* button;
        const char* title;
    };
    const std::vector<Pinned> pinned{
        {ModificationType::BirthSpeed, "BirthSpeed", "BirthSpeedRateGUID", "shop.birth_speed", "Faster births"},
        {ModificationType::PlayerSpeed, "PlayerSpeed", "PlayerSpeedRateGUID", "shop.player_speed", "Faster walk"},
        {ModificationType::MotherSpeed, "MotherSpeed", "MotherSpeedRateGUID", "shop.mother_speed", "Faster mothers"},
    };
    const std::vector<ModificationTypeRow>& rows = ModificationTypeRows();
    // Must be an ASSERT: with fewer rows, the loop below would index past the end.
    ASSERT_EQ(rows.size(), pinned.size());
    for (std::size_t i = 0; i < pinned.size(); ++i) {
        SCOPED_TRACE(pinned[i].name);
        EXPECT_EQ(rows[i].type, pinned[i].type);
        EXPECT_EQ(rows[i].name, pinned[i].name);
        EXPECT_EQ(rows[i].saveKey, pinned[i].key);
        EXPECT_EQ(rows[i].buttonName, pinned[i].button);
        EXPECT_EQ(rows[i].title, pinned[i].title);
        // Compares addresses: the lookup has to return the table's own row, not a copy of it.
        EXPECT_EQ(&ModificationTypeRowOf(pinned[i].type), &rows[i]);
    }
    Testing::ExpectArgumentOutOfRange([] { (void)ModificationTypeRowOf(kExtra); }, "type");
}

// The table is shared by the whole process. The added row has to be removed before the test ends,
// or the tests that count three rows would fail when run after it.
TEST(ModificationTypeTable, AnAddedRowComesLastAndGoesAgainWhileTheGamesRowsStay) {
    const ModificationTypeRow extra{kExtra, "TipJar", "TipJarRateGUID", "shop.tip_jar", "Bigger tips", {1, 1, 1, 1}};
    AddModificationType(extra);
    ASSERT_EQ(ModificationTypeRows().size(), 4u);
    EXPECT_EQ(ModificationTypeRows().back().name, "TipJar");
    EXPECT_EQ(ModificationTypeRowOf(kExtra).saveKey, "TipJarRateGUID");
    RemoveModificationType(kExtra);
    // Removing one of the game's own rows has no effect. The count goes from 4 to 3 for TipJar
    // alone, and BirthSpeed is still in front.
    RemoveModificationType(ModificationType::BirthSpeed);
    EXPECT_EQ(ModificationTypeRows().size(), 3u);
    EXPECT_EQ(ModificationTypeRows().front().name, "BirthSpeed");
}

// A second row with a taken type, name, key or button would save over, or be clicked as, another track.
TEST(ModificationTypeTable, RefusesARowThatTakesAnotherTracksTypeNameKeyOrButton) {
    struct Case {
        const char* why;
        ModificationTypeRow row;
    };
    // Each of the first four rows takes exactly one value from an existing track and is otherwise
    // free, so the refusal can only come from that field. The last row clashes with nothing and is
    // refused for its empty save key.
    const Case cases[] = {
        {"type", {ModificationType::PlayerSpeed, "TipJar", "TipJarRateGUID", "shop.tip_jar", "Tips", {}}},
        {"name", {kExtra, "MotherSpeed", "TipJarRateGUID", "shop.tip_jar", "Tips", {}}},
        {"key", {kExtra, "TipJar", "BirthSpeedRateGUID", "shop.tip_jar", "Tips", {}}},
        {"button name", {kExtra, "TipJar", "TipJarRateGUID", "shop.player_speed", "Tips", {}}},
        {"empty", {kExtra, "TipJar", "", "shop.tip_jar", "Tips", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            AddModificationType(c.row);
            ADD_FAILURE() << "expected InvalidOperationError";
        } catch (const InvalidOperationError& error) {
            // For a clash the message must name the field, for example "its button name". For the
            // empty key only the type of the exception is checked.
            if (std::string(c.why) != "empty") {
                EXPECT_NE(std::string(error.what()).find(std::string("its ") + c.why), std::string::npos) << error.what();
            }
        }
        // A refused row must leave no trace; one that slipped in would also disturb the cases that
        // follow.
        EXPECT_EQ(ModificationTypeRows().size(), 3u);
    }
}

}  // namespace
}  // namespace Cradlewick::Model
