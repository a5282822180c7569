/*
 * Builds each door as a small tree: a root with the trigger volume, the animator and the two door
 * components, a hinge under it, and the leaf under the hinge. The zone and the leaf's swing meet
 * only in the shared animator, where one sets triggers and the other consumes them.
 */
#include "level/DoorBuilding.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "level/DoorLeaf.h"
#include "level/LevelGeometry.h"
#include "level/looks/Look.h"
#include "level/looks/Palette.h"
#include "player/DoorZone.h"

namespace Cradlewick::Level {

void BuildDoors(Engine::World& world, const LevelData& level, LevelScene& scene) {
    for (const DoorData& data : level.doors) {
        Engine::GameObject& door = world.CreateObject("Door zone " + data.id);
        door.GetTransform().SetPosition(OnFloor(data.place.center));
        door.GetTransform().SetEulerAngles(Vec3{0.0f, data.place.yaw, 0.0f});
        auto& volume = door.AddComponent<Engine::BoxCollider>();
        volume.SetSize(data.volume);
        volume.SetTrigger(true);
        auto& animator = door.AddComponent<Engine::Animator>();
        auto& zone = door.AddComponent<DoorZone>();
        zone._animator = &animator;
        zone._delayBeforeClose = data.delayBeforeClose;

        // The hinge sits at the leaf's left end; the leaf hangs from it.
        Engine::GameObject& hinge = world.CreateObject("Door hinge " + data.id, &door.GetTransform());
        // The two offsets cancel out while the door is shut: for a leaf 2 wide the hinge sits at x
        // = -1 and the leaf at +1 from it, so its middle is back at the door's centre and turning
        // the hinge swings it about its edge.
        hinge.GetTransform().SetLocalPosition(Vec3{-0.5f * data.place.size.x, 0.0f, 0.0f});
        Engine::GameObject& leaf = world.CreateObject("Door " + data.id, &hinge.GetTransform());
        leaf.GetTransform().SetLocalPosition(Vec3{0.5f * data.place.size.x, 0.0f, 0.0f});
        AddLook(leaf, Look::Door, {ShapeKind::Box, Vec3{data.place.size.x, 2.0f, data.place.size.y}, Vec3{0.0f}, Palette::Door, false});

        auto& swing = door.AddComponent<DoorLeaf>();
        swing._animator = &animator;
        swing._hinge = &hinge.GetTransform();
        scene.doors.push_back(&zone);
    }
}

}  // namespace Cradlewick::Level
