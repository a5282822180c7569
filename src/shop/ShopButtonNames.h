#pragma once
// The names of the shop's button objects. Scripted input clicks buttons by object name, so the level
// must name them exactly so. A track's buy button is named by its row of the track table; these are the
// game's three, and the panel's close button.
#include "model/ModificationTypeTable.h"

namespace ShopButtonNames {

inline constexpr const char* kBirthSpeed = Cradlewick::Model::kBirthSpeedRow.buttonName.data();
inline constexpr const char* kPlayerSpeed = Cradlewick::Model::kPlayerSpeedRow.buttonName.data();
inline constexpr const char* kMotherSpeed = Cradlewick::Model::kMotherSpeedRow.buttonName.data();
inline constexpr const char* kClose = "shop.close";

}  // namespace ShopButtonNames
