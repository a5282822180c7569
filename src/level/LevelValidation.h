#pragma once
// ValidateLevel: the checks of a level that need more than one field: identifiers (present, unique,
// not a reserved key of the store), references (areas, money zones, the area a Platform zone unlocks),
// the set of targets the game needs (beds, one conveyor, one baby bed), and that every point a walker
// or the player must reach lies on the navigation mesh. Throws LevelError naming the field; returns the
// navigation mesh it looked the points up on (the level's `navigation` when that fits the data).
#include <memory>

#include "level/LevelData.h"

namespace Cradlewick::Level {

std::shared_ptr<const Engine::NavMesh> ValidateLevel(const LevelData& level);

}  // namespace Cradlewick::Level
