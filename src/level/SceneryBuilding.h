#pragma once
// BuildScenery: what stands outside the building, so no view of the hospital shows empty background:
// the lawn under the floors, the paths and props of the level's "scenery" section, and the ghost of
// each hidden area (its floor and a dim dashed edge on the lawn where it will grow), which goes once the
// area is bought and has grown (LockedAreaLook). All of it hangs under one "Scenery" root
// (`scene.scenery`); nothing of it is solid or walked on.
//
// Called by BuildLevel inside its build scope, after the areas.
#include "engine/core/World.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"

namespace Cradlewick::Level {

void BuildScenery(Engine::World& world, const LevelData& level, LevelScene& scene);

}  // namespace Cradlewick::Level
