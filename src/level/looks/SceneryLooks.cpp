#include "level/looks/LookPieces.h"
#include "level/looks/LookRecipes.h"
#include "level/looks/Palette.h"

namespace Cradlewick::Level::Looks {

using Engine::GameObject;
using Engine::Vec3;

// The footprint paved, with a darker kerb along both long sides.
void Path(GameObject& object, const Footprint& footprint) {
    PutFootprint(object, footprint);
    const Vec3 size = footprint.size, c = footprint.center;
    const bool alongZ = size.z >= size.x;
    constexpr float kKerb = 0.14f, kRise = 0.01f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 kerb = alongZ ? Vec3{kKerb, size.y, size.z} : Vec3{size.x, size.y, kKerb};
        const Vec3 at = alongZ ? Vec3{c.x + side * 0.5f * (size.x - kKerb), c.y + kRise, c.z}
                               : Vec3{c.x, c.y + kRise, c.z + side * 0.5f * (size.z - kKerb)};
        Put(object, ShapeKind::Slab, kerb, at, Shade(footprint.color, 0.88f));
    }
}

// A trunk under a big round crown and a smaller one on top.
void Tree(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, h = footprint.size.y, d = footprint.size.z;
    Put(object, ShapeKind::Cylinder, Vec3{0.16f * w, 0.55f * h, 0.16f * d}, Vec3{0.0f, 0.275f * h, 0.0f},
        Palette::Trunk);
    Put(object, ShapeKind::Sphere, Vec3{0.9f * w, 0.5f * h, 0.9f * d}, Vec3{0.0f, 0.62f * h, 0.0f}, footprint.color,
        true);
    Put(object, ShapeKind::Sphere, Vec3{0.58f * w, 0.34f * h, 0.58f * d}, Vec3{0.06f * w, 0.86f * h, -0.08f * d},
        Shade(footprint.color, 1.1f));
}

// Three clumps, the middle one tallest, dotted with blossoms.
void Bush(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, h = footprint.size.y, d = footprint.size.z;
    Put(object, ShapeKind::Sphere, Vec3{0.55f * w, h, 0.8f * d}, Vec3{0.0f, 0.5f * h, 0.0f}, footprint.color, true);
    for (float side : {-1.0f, 1.0f})
        Put(object, ShapeKind::Sphere, Vec3{0.45f * w, 0.75f * h, 0.7f * d},
            Vec3{side * 0.28f * w, 0.375f * h, 0.05f * side * d}, Shade(footprint.color, side < 0.0f ? 0.95f : 1.05f));
    const Vec3 blossoms[] = {{-0.3f, 0.72f, -0.25f}, {0.08f, 0.95f, -0.3f}, {0.32f, 0.6f, -0.3f}};
    // Little flat squares: a sphere of this size costs a frame as much as a clump.
    for (const Vec3& at : blossoms)
        Put(object, ShapeKind::Slab, Vec3{0.15f, 0.08f, 0.15f}, at * Vec3{w, h, d}, Palette::Blossom);
}

// A wooden seat and back on two metal legs, the back at +z.
void Bench(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, h = footprint.size.y, d = footprint.size.z;
    Put(object, ShapeKind::Box, Vec3{w, 0.09f * h, 0.7f * d}, Vec3{0.0f, 0.5f * h, -0.1f * d}, footprint.color, true);
    Put(object, ShapeKind::Box, Vec3{w, 0.36f * h, 0.12f * d}, Vec3{0.0f, 0.78f * h, 0.38f * d}, footprint.color);
    for (float side : {-1.0f, 1.0f})
        Put(object, ShapeKind::Box, Vec3{0.05f * w, 0.5f * h, 0.7f * d}, Vec3{side * 0.4f * w, 0.25f * h, -0.05f * d},
            Palette::Metal);
}

// A white box body with a red band, a lower cab at the front (+z) with its windscreen, a cross on the
// roof and four wheels.
void Ambulance(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, h = footprint.size.y, l = footprint.size.z;
    const float body = 0.64f * l, cab = 0.34f * l, lift = 0.12f * h;
    const float bodyZ = -0.5f * l + 0.5f * body, cabZ = 0.5f * l - 0.5f * cab;
    Put(object, ShapeKind::Box, Vec3{w, h - lift, body}, Vec3{0.0f, lift + 0.5f * (h - lift), bodyZ}, footprint.color,
        true);
    Put(object, ShapeKind::Box, Vec3{0.96f * w, 0.62f * h, cab + 0.04f * l},
        Vec3{0.0f, lift + 0.31f * h, cabZ - 0.02f * l}, footprint.color, true);
    Put(object, ShapeKind::Box, Vec3{w + 0.04f, 0.12f * h, body + 0.04f}, Vec3{0.0f, 0.45f * h, bodyZ},
        Palette::AmbulanceStripe);
    Put(object, ShapeKind::Box, Vec3{0.98f * w, 0.1f * h, cab}, Vec3{0.0f, 0.4f * h, cabZ}, Palette::AmbulanceStripe);
    Put(object, ShapeKind::Box, Vec3{0.8f * w, 0.2f * h, 0.06f}, Vec3{0.0f, lift + 0.5f * h, 0.5f * l + 0.005f},
        Palette::Glass);
    for (float side : {-1.0f, 1.0f})
        Put(object, ShapeKind::Box, Vec3{0.04f, 0.2f * h, 0.6f * cab}, Vec3{side * 0.485f * w, lift + 0.5f * h, cabZ},
            Palette::Glass);
    Put(object, ShapeKind::Slab, Vec3{0.56f * w, 0.02f, 0.16f * w}, Vec3{0.0f, h + 0.01f, bodyZ},
        Palette::AmbulanceStripe);
    Put(object, ShapeKind::Slab, Vec3{0.16f * w, 0.02f, 0.56f * w}, Vec3{0.0f, h + 0.01f, bodyZ},
        Palette::AmbulanceStripe);
    Put(object, ShapeKind::Box, Vec3{0.5f * w, 0.1f * h, 0.1f * l},
        Vec3{0.0f, h + 0.05f * h, bodyZ + 0.5f * body - 0.06f * l}, Palette::Glass);
    // Each wheel on a piece of its own, turned so the cylinder's axis runs across the car.
    const float wheel = 0.3f * h;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            GameObject& piece = Piece(object, "Wheel", Vec3{x * 0.45f * w, 0.5f * wheel, z * 0.32f * l});
            piece.GetTransform().SetLocalEulerAngles(Vec3{0.0f, 0.0f, 90.0f});
            Put(piece, ShapeKind::Cylinder, Vec3{wheel, 0.18f * w, wheel}, Vec3{0.0f}, Palette::Tyre);
        }
}

// A slim post with a glowing globe on top.
void Lamp(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, h = footprint.size.y;
    Put(object, ShapeKind::Cylinder, Vec3{0.4f * w, 0.94f * h, 0.4f * w}, Vec3{0.0f, 0.47f * h, 0.0f}, footprint.color);
    Put(object, ShapeKind::Cylinder, Vec3{w, 0.05f * h, w}, Vec3{0.0f, 0.025f * h, 0.0f}, footprint.color);
    Put(object, ShapeKind::Sphere, Vec3{1.3f * w}, Vec3{0.0f, h, 0.0f}, Palette::Bulb);
}

// The floor to come, opaque in a colour between the lawn and the wing's tint (cheaper than blending and
// the same to the eye on one lawn), under a dim dashed edge.
void LockedArea(GameObject& object, const Footprint& footprint) {
    PutFootprint(object, footprint);
    const float top = footprint.center.y + 0.5f * footprint.size.y + 0.012f;
    PutDashedOutline(object, footprint.size.x, footprint.size.z, top, Shade(footprint.color, 0.72f),
                     DashStyle{0.9f, 0.5f, 0.2f});
}

// The footprint as the board on a wooden backing, held up by two posts from the floor.
void ShopSign(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, h = footprint.size.y, d = footprint.size.z;
    const Vec3 c = footprint.center;
    PutFootprint(object, footprint);
    Put(object, ShapeKind::Box, Vec3{w + 0.14f, h + 0.14f, 0.5f * d}, Vec3{c.x, c.y, c.z + 0.5f * d}, Palette::Wood);
    for (float side : {-1.0f, 1.0f})
        Put(object, ShapeKind::Cylinder, Vec3{0.09f, c.y, 0.09f},
            Vec3{c.x + side * 0.4f * w, 0.5f * c.y, c.z + 0.5f * d}, Shade(Palette::Wood, 0.8f));
}

}  // namespace Cradlewick::Level::Looks
