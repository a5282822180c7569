#pragma once
// The looks of the level's things. A builder says what a thing is and the room it takes:
//
//     AddLook(bed, Look::Bed, {ShapeKind::Box, Vec3{1.0f, 0.5f, 2.0f}, Vec3{0.0f, 0.25f, 0.0f}, Palette::Bed, true});
//
// and AddLook puts the Engine::Shape components of that look on the object (and on child objects
// where a part needs its own place: a mother's two poses, the belt, the arrow's bob). The renderer
// draws them; nothing else reads them. The object's name plays no part: it is for people.
//
// The look's helper components (a mother's pose, a buy zone's fill, the belt's material, the arrow's
// bob) only change shapes and the transforms of objects made here, never game state, so headless runs
// play the same with or without them.
//
// Call inside the builder (a build scope or a template's recipe), on the main thread.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/Shape.h"

namespace Cradlewick::Level {

// The engine's primitives, named as the engine names them.
using Engine::ShapeKind;

enum class Look {
    Plain,              // the footprint as one shape
    Floor,              // tiles in two pale tints of the footprint's colour
    Wall,               // the footprint in white with a coloured base stripe
    Player,             // a person in scrubs of the footprint's colour, with a cap
    Mother,             // a person in a gown of the footprint's colour, standing or lying (MotherPoseLook)
    Baby,               // a pink baby with a big head
    DiaperedBaby,       // the same in a white-blue diaper
    Dollar,             // a green note
    Bed,                // frame, mattress, headboard and pillow, the head at local +z
    Conveyor,           // frame, rollers and a belt whose stripes scroll (BeltMaterialLook)
    TransformationBox,  // the diaper machine over the belt
    ChildTable,         // the crib the diapered babies wait in
    BuyZoneMarking,     // a dashed outline whose fill grows as the zone is paid (BuyZoneMarkingLook)
    MoneyZone,          // the cash mat
    ShopZone,           // the shop's mat with a counter at its far edge
    Door,               // a door leaf with a handle
    TutorialArrow,      // a bouncing arrow (ArrowBobLook); it keeps its own size and colour
    Path,               // a paved path with kerbs
    Tree,               // a trunk and a round crown of the footprint's colour
    Bush,               // a few round clumps with blossoms
    Bench,              // a park bench, its back at local +z
    Ambulance,          // a parked ambulance of boxes, its front at local +z
    Lamp,               // a lamp post
    LockedArea,         // a wing still to buy: its floor ghosted, its edge a dim dashed line
    ShopSign,           // a board on two posts, for the shop's name over its counter
};
inline constexpr std::size_t kLookCount = static_cast<std::size_t>(Look::ShopSign) + 1;

// The room a thing takes: a primitive of a size, centred on the object's origin plus `center`, in a
// colour. The richer looks fit their parts into it.
struct Footprint {
    ShapeKind kind = ShapeKind::Box;
    Engine::Vec3 size{1.0f};
    Engine::Vec3 center{0.0f};
    glm::vec4 color{1.0f};
    bool blobShadow = false;
};

void AddLook(Engine::GameObject& object, Look look, const Footprint& footprint);

}  // namespace Cradlewick::Level
