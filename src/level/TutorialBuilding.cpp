/*
 * Builds the tutorial's camera rig, the Tutorial with its arrow template, and the reporters that
 * give it stacks and points to aim at. BuildTutorial makes the rig object with its Animator, hangs
 * three shot cameras under it, and has AddTutorialCameraRig join them by trigger. The reporters
 * are added separately, on a root whose stacks already have their views and containers. The
 * spawner and the two references are copied out of the scene, so they must be set before
 * BuildTutorial runs.
 */
#include "level/TutorialBuilding.h"

#include "engine/animation/Animator.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "hospital/MotherSpawner.h"
#include "level/LevelGeometry.h"
#include "level/looks/Look.h"
#include "stacks/StackPresenter.h"
#include "stacks/StackView.h"
#include "tutorial/BabyBedTutorial.h"
#include "tutorial/ConveyourTutorial.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialCamera.h"

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;
using Engine::World;

// The arrow floats this high over what it points at.
constexpr float kArrowHeight = 1.4f;

// The offset runs from the target to the camera, so its negative is the view direction. The same
// offset is stored for following, which keeps distance and angle when the camera is aimed at
// another target. `position` must differ from the looked-at point, or there is no direction to
// turn to.
Engine::VirtualCamera& Shot(World& world, const char* name, const CameraShotData& shot, Engine::Transform& parent) {
    GameObject& object = world.CreateObject(name, &parent);
    const Vec3 offset = shot.position - OnFloor(shot.lookAt);
    object.GetTransform().SetPosition(shot.position);
    object.GetTransform().SetRotation(Engine::LookRotation(-offset));
    auto& camera = object.AddComponent<Engine::VirtualCamera>();
    camera._priority = 0;
    camera._followOffset = offset;
    camera._fieldOfView = shot.fieldOfView;
    return camera;
}

// Where `transform`'s origin stands in the space of `ancestor`, from the local placements in between
// (the copy being built may already stand at scale 0, so its world placement cannot tell).
Vec3 PositionIn(const Engine::Transform& ancestor, const Engine::Transform& transform) {
    // Climbs from the transform to the ancestor, applying scale, then rotation, then position at
    // each level and leaving out the ancestor's own. A container at (0, 0.5, 1) in an unturned
    // stack at (2, 0, 0) with scale 2 comes out at (2, 1, 2). If the ancestor is not above the
    // transform, the climb ends at the top and the result is in world space.
    Vec3 position{0.0f};
    for (const Engine::Transform* at = &transform; at && at != &ancestor; at = at->Parent())
        position = at->LocalPosition() + at->LocalRotation() * (at->LocalScale() * position);
    return position;
}

// A point over the item pile of `stack`, where the arrow hangs. The pile is the view's container (the
// stack's own object stays at the root; the container carries the pile's offset).
Engine::Transform& PointOver(GameObject& root, const char* name, const StackPresenter& stack) {
    // Only x and z come from the pile; the height is fixed above the root, so a pile at (2, 1, 2)
    // gets its point at (2, 1.4, 2). The stack's view and container must already be set.
    Engine::Transform& point = root.GetWorld().CreateObject(name, &root.GetTransform()).GetTransform();
    const Vec3 pile = PositionIn(root.GetTransform(), *stack._stackView->_stackContainer);
    point.SetLocalPosition(Vec3{pile.x, kArrowHeight, pile.z});
    return point;
}

}  // namespace

TutorialCamera& AddTutorialCameraRig(GameObject& rigObject, Engine::VirtualCamera& conveyor,
                                     Engine::VirtualCamera& babyBed, Engine::VirtualCamera& mother) {
    // The Animator must already be on the object, as the result is used without a check. The state
    // camera and TutorialCamera share it, so a trigger set by one is seen by the other.
    auto& animator = *rigObject.GetComponent<Engine::Animator>();
    auto& rig = rigObject.AddComponent<Engine::StateDrivenCamera>();
    rig._animator = &animator;
    rig._states = {{TutorialCamera::ShowConveyourTrigger, &conveyor},
                   {TutorialCamera::ShowBabyBedTrigger, &babyBed},
                   {TutorialCamera::ShowMotherTrigger, &mother},
                   {TutorialCamera::ShowPlayerTrigger, nullptr}};
    auto& shots = rigObject.AddComponent<TutorialCamera>();
    shots._animator = &animator;
    shots._conveyourCamera = &conveyor;
    shots._babyBedCamera = &babyBed;
    shots._motherCamera = &mother;
    return shots;
}

// Start and end each get a point under the same root, so the points move and turn with it.
void AddConveyorReporter(GameObject& root, StackPresenter& start, StackPresenter& end) {
    auto& reporter = root.AddComponent<ConveyourTutorial>();
    reporter._startStack = &start;
    reporter._endStack = &end;
    reporter._startPoint = &PointOver(root, "StartPoint", start);
    reporter._endPoint = &PointOver(root, "EndPoint", end);
}

void AddBabyBedReporter(GameObject& root, StackPresenter& stack) {
    auto& reporter = root.AddComponent<BabyBedTutorial>();
    reporter._stack = &stack;
    reporter._point = &PointOver(root, "Point", stack);
}

void BuildTutorial(World& world, const TutorialCameraData& data, LevelScene& scene) {
    GameObject& rigObject = world.CreateObject("TutorialCameraRig");
    rigObject.AddComponent<Engine::Animator>();
    Engine::VirtualCamera& conveyor = Shot(world, "ConveyorShot", data.conveyor, rigObject.GetTransform());
    Engine::VirtualCamera& babyBed = Shot(world, "BabyBedShot", data.babyBed, rigObject.GetTransform());
    Engine::VirtualCamera& mother = Shot(world, "MotherShot", data.mother, rigObject.GetTransform());
    TutorialCamera& shots = AddTutorialCameraRig(rigObject, conveyor, babyBed, mother);
    // The durations are set here because the rig function takes only cameras; a caller that builds
    // a rig without this must set them itself.
    shots._showDuration = data.showDuration;
    shots._showMotherDuration = data.showMotherDuration;

    auto& tutorial = world.CreateObject("Tutorial").AddComponent<Tutorial>();
    // The recipe captures nothing, so it can still run for a new arrow after this function has
    // returned.
    tutorial._arrowTemplate.recipe = Engine::Template<TutorialArrow>("TutorialArrow", [](GameObject& root) -> TutorialArrow& {
        AddLook(root, Look::TutorialArrow, {});  // the arrow has a size and colour of its own
        return root.AddComponent<TutorialArrow>();
    });
    // This puts the template's arrow at 2.2, which is 0.8 higher than the points PointOver makes
    // at 1.4.
    tutorial._arrowTemplate.localPosition = Vec3{0.0f, kArrowHeight + 0.8f, 0.0f};
    tutorial._motherSpawner = scene.spawner;
    tutorial._conveyourReference = scene.conveyorReference;
    tutorial._babyBedReference = scene.babyBedReference;
    tutorial._camera = &shots;
    scene.tutorial = &tutorial;
}

}  // namespace Cradlewick::Level
