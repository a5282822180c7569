#include "level/looks/ArrowBobLook.h"
#include "level/looks/LookPieces.h"
#include "level/looks/LookRecipes.h"
#include "level/looks/Palette.h"

namespace Cradlewick::Level::Looks {

using Engine::GameObject;
using Engine::Vec3;

// The footprint's note with a lighter band across its middle.
void Dollar(GameObject& object, const Footprint& footprint) {
    PutFootprint(object, footprint);
    Put(object, ShapeKind::Slab, Vec3{footprint.size.x * 0.3f, footprint.size.y * 1.08f, footprint.size.z * 0.72f},
        footprint.center, Palette::MoneyLight);
}

// An arrow of its own size and colour pointing down, on a child that bobs.
void TutorialArrow(GameObject& object, const Footprint&) {
    // A shaft down to a tip where the two arms of the head meet, spreading up and out, all in the plane
    // facing the game's camera (which looks along +z): from there it reads as an arrow pointing down.
    GameObject& bob = Piece(object, "Bob");
    bob.GetTransform().SetLocalScale(Vec3{1.5f});  // big enough to read at the camera's distance
    Put(bob, ShapeKind::Box, Vec3{0.24f, 0.95f, 0.24f}, Vec3{0.0f, 0.78f, 0.0f}, Palette::Arrow);
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& arm = Piece(bob, side < 0.0f ? "Left" : "Right", Vec3{0.2f * side, 0.5f, 0.0f});
        arm.GetTransform().SetLocalEulerAngles(Vec3{0.0f, 0.0f, -45.0f * side});
        Put(arm, ShapeKind::Box, Vec3{0.24f, 0.7f, 0.24f}, Vec3{0.0f}, Palette::Arrow);
    }
    bob.AddComponent<ArrowBobLook>();
}

}  // namespace Cradlewick::Level::Looks
