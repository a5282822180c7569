#pragma once
// What the renderer is told to draw for a level object. The builders call AddShape on everything visible
// with a plain Footprint (a primitive, its size and colour); AddShape puts Engine::Shape components on
// the object (engine/scene/Shape.h), which the window's renderer draws and nothing else reads.
//
// The footprint is the room the object takes; for the objects the level knows by name the look is
// richer, built from several shapes (and child objects where a part needs its own place):
//   "Floor"          tiles in two pale tints of the footprint's colour
//   "Wall N"         the white wall and a coloured base stripe
//   "PlayerModel"    a person in scrubs;   "Model" (of a mother): a person in a pastel gown of the
//                    footprint's colour, standing, or lying under a blanket while her Animator's "Lay"
//                    is set, her belly following the body's blend shape 0
//   "Baby"           a pink baby;          "BabyInDiapers": the same in a white-blue diaper
//   "Dollar"         a green note;         "Bed": frame, mattress, headboard and pillow
//   "Conveyor"       frame and a belt whose stripes scroll with the object's Material ("_MainTex")
//   "TransformationBox", "ChildTable", "MoneyZone ..."     the diaper machine, the crib, the cash mat
//   "Marking"        (of a buy zone) a dashed outline with a fill that grows as the zone is paid and
//                    goes once it is paid
//   "Shop...", "Door...", "TutorialArrow...", "Arrow..."   the shop's mat, a door leaf, a bouncing arrow
// Anything else gets the footprint as one shape. The looks' helper components (a mother's pose, a buy
// zone's fill, the belt's material) only change shapes and the transforms of objects made here, never
// game state, so headless runs play the same with or without them.
//
// Call inside the builder (a build scope or a template's recipe), on the main thread.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Cradlewick::Level {

enum class ShapeKind { Box, Cylinder, Capsule, Sphere, Slab };

// The room a shape takes: a primitive of a size, centred on the object's origin plus `center`, in a colour.
struct Footprint {
    ShapeKind kind = ShapeKind::Box;
    Engine::Vec3 size{1.0f};
    Engine::Vec3 center{0.0f};
    glm::vec4 color{1.0f};
    bool blobShadow = false;
};

void AddShape(Engine::GameObject& object, const Footprint& footprint);

namespace Palette {
inline constexpr glm::vec4 FloorA{0.95f, 0.93f, 0.89f, 1.0f};
inline constexpr glm::vec4 FloorB{0.87f, 0.93f, 0.95f, 1.0f};
inline constexpr glm::vec4 Wall{0.98f, 0.98f, 0.99f, 1.0f};
inline constexpr glm::vec4 WallStripe{0.45f, 0.72f, 0.80f, 1.0f};
inline constexpr glm::vec4 Bed{0.62f, 0.80f, 0.96f, 1.0f};
inline constexpr glm::vec4 Player{0.27f, 0.63f, 0.82f, 1.0f};
inline constexpr glm::vec4 Gowns[] = {{0.98f, 0.76f, 0.83f, 1.0f}, {0.78f, 0.90f, 0.74f, 1.0f},
                                       {0.97f, 0.88f, 0.66f, 1.0f}, {0.80f, 0.76f, 0.96f, 1.0f}};
inline constexpr glm::vec4 Baby{1.0f, 0.72f, 0.78f, 1.0f};
inline constexpr glm::vec4 Diapered{0.88f, 0.94f, 1.0f, 1.0f};
inline constexpr glm::vec4 Money{0.35f, 0.75f, 0.40f, 1.0f};
inline constexpr glm::vec4 Zone{0.55f, 0.80f, 0.95f, 0.6f};
inline constexpr glm::vec4 BuyZone{0.30f, 0.70f, 0.40f, 0.5f};
inline constexpr glm::vec4 Furniture{0.85f, 0.80f, 0.72f, 1.0f};
inline constexpr glm::vec4 Gate{0.75f, 0.75f, 0.78f, 1.0f};

// Parts of the richer looks.
inline constexpr glm::vec4 Skin{0.99f, 0.84f, 0.72f, 1.0f};
inline constexpr glm::vec4 Hair{0.42f, 0.30f, 0.26f, 1.0f};
inline constexpr glm::vec4 Eye{0.20f, 0.22f, 0.30f, 1.0f};
inline constexpr glm::vec4 Sheet{0.99f, 0.99f, 1.0f, 1.0f};
inline constexpr glm::vec4 Blanket{0.80f, 0.90f, 0.99f, 1.0f};
inline constexpr glm::vec4 MoneyLight{0.62f, 0.88f, 0.62f, 1.0f};
inline constexpr glm::vec4 Metal{0.80f, 0.84f, 0.88f, 1.0f};
inline constexpr glm::vec4 Belt{0.42f, 0.47f, 0.55f, 1.0f};
inline constexpr glm::vec4 Wood{0.98f, 0.85f, 0.62f, 1.0f};
inline constexpr glm::vec4 Dash{1.0f, 1.0f, 1.0f, 0.95f};
inline constexpr glm::vec4 ZoneShade{0.20f, 0.30f, 0.40f, 0.18f};
inline constexpr glm::vec4 ZoneFill{0.38f, 0.80f, 0.45f, 0.75f};
inline constexpr glm::vec4 Shop{0.99f, 0.78f, 0.35f, 1.0f};
inline constexpr glm::vec4 Arrow{1.0f, 0.62f, 0.20f, 1.0f};
inline constexpr glm::vec4 Door{0.70f, 0.84f, 0.90f, 1.0f};
}  // namespace Palette

}  // namespace Cradlewick::Level
