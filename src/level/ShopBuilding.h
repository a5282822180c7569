#pragma once
// The shop as the level has it: its floor volume at `shop.place` with the wait display and presenter
// (the panel opens after `shop.waitTime` s in it), the panel (inactive while closed) with one named buy
// button and price per upgrade track and the named close button, and one presenter per row of the track
// table (made as ShopTracks gives it), whose prices are the tracks' own; they go into `scene.tracks`. The buttons go into `scene.buttons` under their names
// (ShopButtonNames.h). Called by BuildLevel inside its build scope, after the player and the hospital.
#include "engine/core/World.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"

namespace Cradlewick::Level {

void BuildShop(Engine::World& world, const ShopData& shop, LevelScene& scene);

}  // namespace Cradlewick::Level
