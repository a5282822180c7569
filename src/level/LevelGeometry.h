#pragma once
// Where the level's things stand in the world, computed from LevelData the same way for the builder,
// the validation and the autoplay bot.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshInput.h"
#include "level/LevelData.h"

namespace Cradlewick::Level {

// A floor point (x, z) at height `y`.
inline Vec3 OnFloor(const Vec2& point, float y = 0.0f) { return {point.x, y, point.y}; }

// `local` (x, z) turned by `yaw` degrees about y (+90 turns +z toward +x) and moved to `origin`.
Vec2 Place(const Vec2& origin, float yaw, const Vec2& local);

// The navigation mesh of the whole level: every area's floor (hidden ones too, so an unlock needs no
// rebuild) and every wall as furniture. Gates are not furniture: a gate only keeps the player out.
Engine::NavMeshInput NavigationInput(const LevelData& level);

// The world floor point of a zone that belongs to something placed at `owner`.
inline Vec2 ZoneCenter(const FloorRect& owner, const ZoneData& zone) { return Place(owner.center, owner.yaw, zone.offset); }

}  // namespace Cradlewick::Level
