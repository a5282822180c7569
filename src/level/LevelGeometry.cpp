#include "level/LevelGeometry.h"

#include <cmath>

namespace Cradlewick::Level {

Vec2 Place(const Vec2& origin, float yaw, const Vec2& local) {
    const float radians = glm::radians(yaw);
    const float c = std::cos(radians), s = std::sin(radians);
    // Turning by +yaw about y takes +z (0, 1) to (sin, cos) and +x (1, 0) to (cos, -sin).
    return origin + Vec2{local.x * c + local.y * s, -local.x * s + local.y * c};
}

Engine::NavMeshInput NavigationInput(const LevelData& level) {
    Engine::NavMeshInput input;
    for (const AreaData& area : level.areas) {
        input.floors.push_back({OnFloor(area.floor.center), area.floor.size, area.floor.yaw});
        for (const FloorRect& wall : area.walls)
            input.furniture.push_back({OnFloor(wall.center, area.wallHeight * 0.5f),
                                       Vec3{wall.size.x, area.wallHeight, wall.size.y}, wall.yaw});
    }
    return input;
}

}  // namespace Cradlewick::Level
