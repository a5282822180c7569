#pragma once
// Where the level's things stand in the world, computed from LevelData the same way for the builder,
// the validation and the autoplay bot.
#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshInput.h"
#include "level/LevelData.h"

namespace Cradlewick::Level {

// A floor point (x, z) at height `y`.
inline Vec3 OnFloor(const Vec2& point, float y = 0.0f) { return {point.x, y, point.y}; }

// `local` (x, z) turned by `yaw` degrees about y (+90 turns +z toward +x) and moved to `origin`.
Vec2 Place(const Vec2& origin, float yaw, const Vec2& local);

// The shop's counter: a bar along the zone's far edge (local +z), just outside it, as the shop is drawn.
// It is solid; the zone in front of it stays open floor.
FloorRect ShopCounter(const ShopData& shop);
inline constexpr float kShopCounterHeight = 0.9f;

// The navigation mesh of the whole level: every area's floor (hidden ones too, so an unlock needs no
// rebuild), every wall and the shop's counter as furniture. Gates are not furniture: a gate only keeps
// the player out. Furniture that is unlocked (beds, the conveyor, the child table) carves itself out
// when it appears.
Engine::NavMeshInput NavigationInput(const LevelData& level);
// That mesh, built.
std::shared_ptr<const Engine::NavMesh> BuildNavigation(const LevelData& level);

// The world floor point of a zone that belongs to something placed at `owner`.
inline Vec2 ZoneCenter(const FloorRect& owner, const ZoneData& zone) { return Place(owner.center, owner.yaw, zone.offset); }

}  // namespace Cradlewick::Level
