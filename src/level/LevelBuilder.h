#pragma once
// BuildLevel: makes the scene of a checked level (ReadLevelFile) in `world`: the input object and the
// joystick, the navigation surface, the floor areas with their walls (hidden areas built but inactive),
// the player, the cameras, the money zones, the buy zones and their targets with their templates, the
// shop, the first-run tutorial and the product analytics (which initialise the analytics client).
//
// Call it inside World::LoadScene (or a build scope), so that every component is created and enabled
// once all references are set; buy zones restore their saved state in their start step. The level data
// is copied into the templates; it need not outlive the call.
#include "engine/core/World.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"

namespace Cradlewick::Level {

LevelScene BuildLevel(Engine::World& world, const LevelData& level);

}  // namespace Cradlewick::Level
