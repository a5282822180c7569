#pragma once
// The player as the level makes it: body and collider at `data.start`, the model, the stack it carries
// (with a volume of its own so the zones see it), movement driven by the joystick input over
// `scene.joystick`, the money holder, magnet, collector and its effect. Fills the player's handles of
// `scene`. Build inside a build scope; BuildLevel calls it after the input and before the cameras.
#include "engine/core/World.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"

namespace Cradlewick::Level {

void BuildPlayer(Engine::World& world, const PlayerData& data, LevelScene& scene);

}  // namespace Cradlewick::Level
