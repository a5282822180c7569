#include "level/looks/BeltMaterialLook.h"
#include "level/looks/LookPieces.h"
#include "level/looks/LookRecipes.h"
#include "level/looks/Palette.h"

namespace Cradlewick::Level::Looks {

using Engine::GameObject;
using Engine::Vec3;

// Along local z, the head at +z: frame, mattress, headboard, pillow.
void Bed(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, l = footprint.size.z;
    Put(object, ShapeKind::Box, Vec3{w, 0.34f, l}, Vec3{0.0f, 0.17f, 0.0f}, footprint.color, true);
    Put(object, ShapeKind::Box, Vec3{w * 0.92f, 0.16f, l * 0.95f}, Vec3{0.0f, 0.42f, -0.01f}, Palette::Sheet);
    Put(object, ShapeKind::Box, Vec3{w, 0.85f, 0.1f}, Vec3{0.0f, 0.425f, 0.5f * l - 0.05f}, footprint.color);
    Put(object, ShapeKind::Box, Vec3{w * 0.7f, 0.12f, 0.34f}, Vec3{0.0f, 0.56f, 0.5f * l - 0.3f}, Palette::Sheet);
}

// Along local x: a frame, a roller at each end and the belt on top.
void Conveyor(GameObject& object, const Footprint& footprint) {
    const float length = footprint.size.x, width = footprint.size.z;
    Put(object, ShapeKind::Box, Vec3{length, 0.62f, width}, Vec3{0.0f, 0.31f, 0.0f}, Palette::Metal, true);
    for (float side : {-1.0f, 1.0f})
        Put(object, ShapeKind::Cylinder, Vec3{0.2f, width * 1.02f, 0.2f}, Vec3{side * 0.5f * length, 0.66f, 0.0f},
            Palette::Belt);
    // Turned so the stripes' local z runs along the belt (+x).
    GameObject& beltObject = Piece(object, "Belt");
    beltObject.GetTransform().SetLocalEulerAngles(Vec3{0.0f, 90.0f, 0.0f});
    Engine::Shape& belt =
        Put(beltObject, ShapeKind::Slab, Vec3{width * 0.9f, 0.08f, length - 0.1f}, Vec3{0.0f, 0.7f, 0.0f}, Palette::Belt);
    beltObject.AddComponent<BeltMaterialLook>()._belt = &belt;
}

// The footprint with a dark slot on each side and a pink lid.
void TransformationBox(GameObject& object, const Footprint& footprint) {
    PutFootprint(object, footprint);
    const Vec3& s = footprint.size;
    for (float side : {-1.0f, 1.0f})
        Put(object, ShapeKind::Box, Vec3{s.x * 0.04f, s.y * 0.55f, s.z * 0.7f}, Vec3{side * 0.5f * s.x, -0.2f * s.y, 0.0f},
            Shade(Palette::Belt, 0.7f));
    Put(object, ShapeKind::Box, Vec3{s.x * 1.04f, s.y * 0.125f, s.z * 1.04f}, Vec3{0.0f, 0.5f * s.y, 0.0f}, Palette::Baby);
}

// A wooden crib: base, sheet, and rails at the back and the sides.
void ChildTable(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, d = footprint.size.z;
    Put(object, ShapeKind::Box, Vec3{w, 0.5f, d}, Vec3{0.0f, 0.25f, 0.0f}, Palette::Wood, true);
    Put(object, ShapeKind::Box, Vec3{w * 0.95f, 0.14f, d * 0.9f}, Vec3{0.0f, 0.57f, 0.0f}, Palette::Sheet);
    Put(object, ShapeKind::Box, Vec3{w, 0.42f, 0.08f}, Vec3{0.0f, 0.71f, 0.5f * d - 0.04f}, Palette::Wood);
    for (float side : {-1.0f, 1.0f})
        Put(object, ShapeKind::Box, Vec3{0.08f, 0.42f, d}, Vec3{side * (0.5f * w - 0.04f), 0.71f, 0.0f}, Palette::Wood);
}

}  // namespace Cradlewick::Level::Looks
