#pragma once
// The level's doors: for each, a volume of `door.volume` around the leaf's place that opens the door for
// the player (who carries the DoorOpener), and a leaf on a hinge at its left end that swings open and
// shut as the door zone tells its animator. The leaf is not solid: the doorway is a gap in the walls.
// Called by BuildLevel inside its build scope.
#include "engine/core/World.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"

namespace Cradlewick::Level {

void BuildDoors(Engine::World& world, const LevelData& level, LevelScene& scene);

}  // namespace Cradlewick::Level
