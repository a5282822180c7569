/*
 * Computes where things lie on the floor and what the navigation mesh is built from, so that the
 * mesh check in BuildLevel and the stored mesh rest on the same input.
 */
#include "level/LevelGeometry.h"

#include <cmath>

#include "engine/nav/NavMesh.h"

namespace Cradlewick::Level {

// Example: yaw 90 and local (0, 1) give origin + (1, 0).
Vec2 Place(const Vec2& origin, float yaw, const Vec2& local) {
    const float radians = glm::radians(yaw);
    const float c = std::cos(radians), s = std::sin(radians);
    // Turning by +yaw about y takes +z (0, 1) to (sin, cos) and +x (1, 0) to (cos, -sin).
    return origin + Vec2{local.x * c + local.y * s, -local.x * s + local.y * c};
}

FloorRect ShopCounter(const ShopData& shop) {
    // With a shop 4 deep the counter's centre is 2.25 ahead; being 0.4 deep, it starts 0.05 beyond
    // the shop's edge.
    const Vec2 local{0.0f, 0.5f * shop.place.size.y + 0.25f};
    return {Place(shop.place.center, shop.place.yaw, local), Vec2{shop.place.size.x * 0.8f, 0.4f}, shop.place.yaw};
}

Engine::NavMeshInput NavigationInput(const LevelData& level) {
    Engine::NavMeshInput input;
    for (const AreaData& area : level.areas) {
        // Hidden areas count like the others and gates are left out, so unlocking an area does not
        // change the input.
        input.floors.push_back({OnFloor(area.floor.center), area.floor.size, area.floor.yaw});
        for (const FloorRect& wall : area.walls)
            input.furniture.push_back({OnFloor(wall.center, area.wallHeight * 0.5f),
                                       Vec3{wall.size.x, area.wallHeight, wall.size.y}, wall.yaw});
    }
    if (level.shop) {
        const FloorRect counter = ShopCounter(*level.shop);
        input.furniture.push_back({OnFloor(counter.center, kShopCounterHeight * 0.5f),
                                   Vec3{counter.size.x, kShopCounterHeight, counter.size.y}, counter.yaw});
    }
    return input;
}

std::shared_ptr<const Engine::NavMesh> BuildNavigation(const LevelData& level) {
    auto mesh = std::make_shared<Engine::NavMesh>();
    mesh->Build(NavigationInput(level));
    return mesh;
}

}  // namespace Cradlewick::Level
