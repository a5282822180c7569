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
    GameObject& bob = Piece(object, "Bob");
    Put(bob, ShapeKind::Box, Vec3{0.25f, 0.7f, 0.25f}, Vec3{0.0f, 1.1f, 0.0f}, Palette::Arrow);
    Put(bob, ShapeKind::Sphere, Vec3{0.6f, 0.35f, 0.6f}, Vec3{0.0f, 0.65f, 0.0f}, Palette::Arrow);
    bob.AddComponent<ArrowBobLook>();
}

}  // namespace Cradlewick::Level::Looks
