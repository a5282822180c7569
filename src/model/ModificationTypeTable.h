#pragma once
// The upgrade tracks the game knows, one row each: the enumerator, the name analytics and the state dump
// give it, its preference key, the name of its buy button, and its title and icon colour on the shop's
// sheet. Every list of tracks in the game (the shop's rows, the button names, the reserved store keys,
// the analytics names) is read from here, in the table's order.
//
// The game's three rows are there from the start. AddModificationType appends one more (a level with a
// track of its own, or a test); the texts are borrowed and must outlive the row (literals do).
#include <array>
#include <string_view>
#include <vector>

#include "model/ModificationType.h"

namespace Cradlewick::Model {

struct ModificationTypeRow {
    ModificationType type;
    std::string_view name;        // as analytics and the dump name the track
    std::string_view saveKey;     // the preference key of the level reached
    std::string_view buttonName;  // the object name scripted input clicks
    std::string_view title;       // the shop sheet's row
    std::array<float, 4> icon;    // RGBA of the row's icon
};

inline constexpr ModificationTypeRow kBirthSpeedRow{ModificationType::BirthSpeed, "BirthSpeed", "BirthSpeedRateGUID",
                                                    "shop.birth_speed", "Faster births", {0.98f, 0.62f, 0.72f, 1.0f}};
inline constexpr ModificationTypeRow kPlayerSpeedRow{ModificationType::PlayerSpeed, "PlayerSpeed", "PlayerSpeedRateGUID",
                                                     "shop.player_speed", "Faster walk", {0.36f, 0.66f, 0.92f, 1.0f}};
inline constexpr ModificationTypeRow kMotherSpeedRow{ModificationType::MotherSpeed, "MotherSpeed", "MotherSpeedRateGUID",
                                                     "shop.mother_speed", "Faster mothers", {0.72f, 0.62f, 0.95f, 1.0f}};

// Every row, the game's three first (births, walk, mothers: the sheet's order).
const std::vector<ModificationTypeRow>& ModificationTypeRows();
// The row of `type`; throws ArgumentOutOfRangeError("type") when no row has it.
const ModificationTypeRow& ModificationTypeRowOf(ModificationType type);
// Appends `row`. Throws InvalidOperationError when its type, name, key or button name is already taken
// or one of its texts is empty.
void AddModificationType(const ModificationTypeRow& row);
// Drops the row of `type` unless it is one of the game's three (those stay); unknown types are ignored.
void RemoveModificationType(ModificationType type);

}  // namespace Cradlewick::Model
