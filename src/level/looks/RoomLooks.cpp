#include <algorithm>
#include <cmath>

#include "level/looks/LookPieces.h"
#include "level/looks/LookRecipes.h"
#include "level/looks/Palette.h"

namespace Cradlewick::Level::Looks {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec3;

// Tiles of about 2 units in two tints of the area's colour: one slab, the tiles its checker (a slab a
// tile cost the rasteriser a dozen triangles each, and the sides between tiles were never seen).
void Floor(GameObject& object, const Footprint& footprint) {
    const int columns = std::max(1, static_cast<int>(std::lround(footprint.size.x / 2.0f)));
    const int rows = std::max(1, static_cast<int>(std::lround(footprint.size.z / 2.0f)));
    Engine::Shape& floor =
        Put(object, ShapeKind::Slab, footprint.size, Vec3{0.0f, footprint.center.y, 0.0f}, footprint.color);
    floor._checker = Engine::Vec2{static_cast<float>(columns), static_cast<float>(rows)};
    floor._checkerShade = 0.965f;
}

// The body, a white cap a little proud of it on top (the lit face reads as one clean edge from the
// camera), and the stripe at its foot.
void Wall(GameObject& object, const Footprint& footprint) {
    PutFootprint(object, footprint);
    Put(object, ShapeKind::Slab, Vec3{footprint.size.x + 0.08f, 0.08f, footprint.size.z + 0.08f},
        Vec3{footprint.center.x, footprint.center.y + 0.5f * footprint.size.y + 0.01f, footprint.center.z}, Palette::WallCap);
    Put(object, ShapeKind::Box, Vec3{footprint.size.x + 0.06f, 0.34f, footprint.size.z + 0.06f}, Vec3{0.0f, 0.17f, 0.0f},
        Palette::WallStripe);
}

// A leaf at least 2 units tall standing on the floor, with a handle.
void Door(GameObject& object, const Footprint& footprint) {
    const float height = std::max(footprint.size.y, 2.0f);
    Put(object, ShapeKind::Box, Vec3{footprint.size.x, height, std::max(footprint.size.z, 0.12f)},
        Vec3{0.0f, 0.5f * height, 0.0f}, Palette::Door);
    Put(object, ShapeKind::Box, Vec3{0.08f, 0.08f, std::max(footprint.size.z, 0.12f) + 0.1f},
        Vec3{0.3f * footprint.size.x, 1.0f, 0.0f}, Palette::Metal);
}

}  // namespace Cradlewick::Level::Looks
