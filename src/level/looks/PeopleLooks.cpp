#include "level/looks/LookPieces.h"
#include "level/looks/LookRecipes.h"
#include "level/looks/MotherPoseLook.h"
#include "level/looks/Palette.h"

namespace Cradlewick::Level::Looks {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec3;

// A person about `height` tall facing local +z: body, head, hair, eyes.
void Person(GameObject& object, float height, const Color& clothes, bool shadow) {
    const float s = height / 1.8f;
    Put(object, ShapeKind::Capsule, Vec3{0.70f, 1.30f, 0.60f} * s, Vec3{0.0f, 0.65f, 0.0f} * s, clothes, shadow);
    Put(object, ShapeKind::Sphere, Vec3{0.50f} * s, Vec3{0.0f, 1.53f, 0.0f} * s, Palette::Skin);
    Put(object, ShapeKind::Sphere, Vec3{0.54f, 0.32f, 0.54f} * s, Vec3{0.0f, 1.68f, -0.04f} * s, Palette::Hair);
    for (float side : {-1.0f, 1.0f})
        Put(object, ShapeKind::Box, Vec3{0.07f, 0.09f, 0.04f} * s, Vec3{side * 0.1f, 1.56f, 0.235f} * s, Palette::Eye);
}

void AnyBaby(GameObject& object, const Footprint& footprint, const Color& clothes) {
    const Vec3& size = footprint.size;
    const float h = size.y;
    const Vec3 bottom = footprint.center - Vec3{0.0f, h * 0.5f, 0.0f};
    // A big head, as babies have: it reads at the camera's distance. Body and head stay inside the
    // footprint, so a pile sized by the footprint shows its babies touching.
    Put(object, ShapeKind::Capsule, Vec3{size.x, h * 0.6f, size.z * 0.9f}, bottom + Vec3{0.0f, h * 0.3f, 0.0f}, clothes);
    Put(object, ShapeKind::Sphere, Vec3{size.x * 0.8f, h * 0.68f, size.z * 0.8f}, bottom + Vec3{0.0f, h * 0.66f, 0.0f},
        Shade(Palette::Baby, 1.04f));
}

}  // namespace

void Player(GameObject& object, const Footprint& footprint) {
    Person(object, footprint.size.y, footprint.color, true);
    // A cap of the scrubs' colour tells the player from the mothers.
    const float s = footprint.size.y / 1.8f;
    Put(object, ShapeKind::Cylinder, Vec3{0.5f, 0.1f, 0.5f} * s, Vec3{0.0f, 1.78f, 0.0f} * s, Shade(footprint.color, 0.85f));
}

// Standing in her gown, or lying under the blanket of the bed she is laid in (her root then sits at
// the bed's pillow point, turned as the bed: see MotherBed::Accept).
void Mother(GameObject& object, const Footprint& footprint) {
    GameObject& standing = Piece(object, "Standing");
    Person(standing, footprint.size.y, footprint.color, true);
    Engine::Shape& standingBelly = Put(standing, ShapeKind::Sphere, Vec3{0.42f, 0.46f, 0.36f}, Vec3{0.0f, 0.78f, 0.2f},
                                       Shade(footprint.color, 0.97f));

    GameObject& lying = Piece(object, "Lying");
    Put(lying, ShapeKind::Box, Vec3{0.78f, 0.18f, 1.3f}, Vec3{0.0f, -0.02f, -0.5f}, footprint.color);
    Engine::Shape& lyingBelly =
        Put(lying, ShapeKind::Sphere, Vec3{0.44f, 0.3f, 0.4f}, Vec3{0.0f, 0.08f, -0.35f}, footprint.color);
    Put(lying, ShapeKind::Sphere, Vec3{0.32f}, Vec3{0.0f, 0.12f, 0.42f}, Palette::Skin);
    Put(lying, ShapeKind::Sphere, Vec3{0.36f, 0.3f, 0.22f}, Vec3{0.0f, 0.12f, 0.52f}, Palette::Hair);
    lying.SetActive(false);

    auto& look = object.AddComponent<MotherPoseLook>();
    look._standing = &standing;
    look._lying = &lying;
    look._standingBelly = &standingBelly;
    look._lyingBelly = &lyingBelly;
}

void Baby(GameObject& object, const Footprint& footprint) { AnyBaby(object, footprint, Palette::Baby); }

void DiaperedBaby(GameObject& object, const Footprint& footprint) { AnyBaby(object, footprint, Palette::Diapered); }

}  // namespace Cradlewick::Level::Looks
