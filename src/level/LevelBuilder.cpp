/*
 * Turns checked level data into objects of the world, one build step per kind of thing, and wires
 * their components together through pointers. The steps share one LevelScene: a step records there
 * what it made and later steps look it up. So the order in BuildLevel matters: the input comes
 * before the player, the player before the cameras, and the areas and hospital targets before the
 * buy zones. Things given as a floor rectangle are set down by PlacedObject, which takes position
 * and yaw from it. Hidden areas are built like the others and switched off last.
 */
#include "level/LevelBuilder.h"

#include <string>

#include "economy/BuyZonePresenter.h"
#include "economy/BuyZoneView.h"
#include "economy/MapZoneCamera.h"
#include "economy/MoneyCollector.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyHolderTrigger.h"
#include "economy/MoneyMagnit.h"
#include "economy/MoneyZone.h"
#include "economy/MoneyZoneTrigger.h"
#include "economy/PaymentNotes.h"
#include "economy/UnlockableMapZone.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavBlocker.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "level/AreaGate.h"
#include "level/HospitalBuilding.h"
#include "level/LevelGeometry.h"
#include "level/IndicatorBuilding.h"
#include "level/PlayerBuilding.h"
#include "level/AnalyticsBuilding.h"
#include "level/SceneryBuilding.h"
#include "level/ShopBuilding.h"
#include "level/TutorialBuilding.h"
#include "level/StackBuilding.h"
#include "level/looks/Look.h"
#include "level/looks/Palette.h"
#include "player/CameraFollow.h"
#include "level/DoorBuilding.h"
#include "player/DoorOpener.h"
#include "player/FaceToCamera.h"
#include "player/JoystickInput.h"
#include "player/Player.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerMovement.h"
#include "stacks/BoxStackHolder.h"
#include "stacks/PlayerStackPresenter.h"

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::World;

// Takes only the centre and yaw from `place`; the size is left to the caller, who passes it on to
// the collider and the look. The position is set after parenting and in world space, so level
// coordinates can be used as they are under an area root that stands elsewhere. A null `parent`
// leaves the object outside any area.
GameObject& PlacedObject(World& world, const std::string& name, const FloorRect& place, Transform* parent,
                         float height = 0.0f) {
    GameObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetPosition(OnFloor(place.center, height));
    object.GetTransform().SetEulerAngles(Vec3{0.0f, place.yaw, 0.0f});
    return object;
}

// `size` is the footprint along x and z before the object's yaw; the collider has no height. The
// visible height comes from the look alone.
void AddSolidBox(GameObject& object, const Vec2& size) { object.AddComponent<Engine::BoxCollider>().SetSize(size); }

// Same footprint as AddSolidBox, but bodies can enter it. Without the trigger flag a money zone or
// buy zone would block the player instead of noticing him.
void AddTriggerBox(GameObject& object, const Vec2& size) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
}

// Records the root in scene.areas under the area's id, which BuildGates, BuildAreaUnlocker and
// BuildBuyZones look up with at(); a step run before this one would throw std::out_of_range. The
// root takes no yaw: the floor and the walls each turn by their own. `index` only picks the floor
// tint.
void BuildArea(World& world, const AreaData& area, LevelScene& scene, std::size_t index) {
    // The root stands at the floor's centre, so an unlock that grows it from scale 0 keeps the area
    // inside its own footprint instead of sweeping it in from the world's origin. Its children are
    // placed in world space, as the level gives them.
    GameObject& root = world.CreateObject("Area " + area.id);
    root.GetTransform().SetPosition(OnFloor(area.floor.center));
    scene.areas[area.id] = &root;
    GameObject& floor = PlacedObject(world, "Floor", area.floor, &root.GetTransform());
    // The slab is 0.05 thick and its centre sits 0.025 below the object, so its top lies exactly
    // at height 0, where everything else stands. The tints repeat when there are more areas than
    // tints: with 3 tints, area 4 (index 3) gets the first again.
    AddLook(floor, Look::Floor, {ShapeKind::Slab, Vec3{area.floor.size.x, 0.05f, area.floor.size.y}, Vec3{0.0f, -0.025f, 0.0f},
                     Palette::FloorTints[index % std::size(Palette::FloorTints)], false});
    // A wall's look is raised by half its height so that it stands on the floor: at the default
    // 1.2 the centre is at 0.6 and the box spans 0 to 1.2.
    for (std::size_t i = 0; i < area.walls.size(); ++i) {
        const FloorRect& wall = area.walls[i];
        GameObject& object = PlacedObject(world, "Wall " + std::to_string(i), wall, &root.GetTransform());
        AddSolidBox(object, wall.size);
        AddLook(object, Look::Wall, {ShapeKind::Box, Vec3{wall.size.x, area.wallHeight, wall.size.y},
                          Vec3{0.0f, area.wallHeight * 0.5f, 0.0f}, Palette::Wall, false});
    }
}

// Gates get no parent on purpose. Under the area's root they would be inactive for as long as the
// area is hidden, which is just when they have to keep the player out.
void BuildGates(World& world, const AreaData& area, const LevelScene& scene) {
    for (std::size_t i = 0; i < area.gates.size(); ++i) {
        GameObject& object = PlacedObject(world, "Gate " + area.id + " " + std::to_string(i), area.gates[i], nullptr);
        AddSolidBox(object, area.gates[i].size);
        AddLook(object, Look::Plain, {ShapeKind::Box, Vec3{area.gates[i].size.x, 0.3f, area.gates[i].size.y}, Vec3{0.0f, 0.15f, 0.0f},
                          Palette::Gate, false});
        // The gate is tied to its area by this pointer alone, so the area's root must already be
        // in scene.areas.
        object.AddComponent<AreaGate>()._area = scene.areas.at(area.id);
    }
}

// Has to run before BuildPlayer, which copies scene.joystick into the player's JoystickInput.
void BuildInput(World& world, const LevelData& level, LevelScene& scene) {
    GameObject& object = world.CreateObject("Input");
    auto& input = object.AddComponent<Engine::InputSource>();
    auto& joystick = object.AddComponent<Engine::Joystick>();
    joystick._input = &input;
    joystick._position = level.joystick.position;
    joystick._radius = level.joystick.radius;
    joystick._deadZone = level.joystick.deadZone;
    scene.input = &input;
    scene.joystick = &joystick;
}

}  // namespace

// Stands outside the unnamed namespace, so other source files can link to it. It expects
// scene.joystick to be set, and fills in scene.player, which BuildCameras dereferences. The body,
// its collider and the scripts sit on the root; the model, stack, magnet, collector volume and
// effect are children, so they move along with it.
void BuildPlayer(World& world, const PlayerData& data, LevelScene& scene) {
    GameObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition(OnFloor(data.start));
    Transform& root = player.GetTransform();
    auto& body = player.AddComponent<Engine::Rigidbody>();
    body.SetDrag(data.drag);
    player.AddComponent<Engine::CircleCollider>().SetRadius(data.radius);
    // The mothers walk around the player and step aside for him, never through him.
    auto& blocker = player.AddComponent<Engine::NavBlocker>();
    blocker._radius = data.radius;
    blocker._height = data.height;
    player.AddComponent<Player>();
    player.AddComponent<DoorOpener>();
    auto& holder = player.AddComponent<MoneyHolder>();

    GameObject& model = world.CreateObject("PlayerModel", &root);
    // The capsule is as wide as the collider: a radius of 0.4 gives a width of 0.8. It is raised
    // by half its height, so at 1.8 the centre is at 0.9 and the feet are on the floor.
    AddLook(model, Look::Player, {ShapeKind::Capsule, Vec3{data.radius * 2.0f, data.height, data.radius * 2.0f},
                     Vec3{0.0f, data.height * 0.5f, 0.0f}, Palette::Player, true});

    // The stack rides on the player: a volume of its own so the zones see it (a trigger, or it would
    // be a wall).
    GameObject& stackObject = world.CreateObject("PlayerStack", &root);
    auto& stack = AddStack<PlayerStackPresenter>(stackObject, data.stack);
    auto& stackVolume = stackObject.AddComponent<Engine::CircleCollider>();
    stackVolume.SetRadius(data.radius);
    stackVolume.SetTrigger(true);
    AddMaxBadge(stack);

    player.AddComponent<Engine::Animator>();
    auto& animation = player.AddComponent<PlayerAnimation>();
    animation._playerStack = &stack;
    auto& movement = player.AddComponent<PlayerMovement>();
    movement._animation = &animation;
    movement._playerModel = &model.GetTransform();
    movement._speed = data.speed;
    auto& joystickInput = player.AddComponent<JoystickInput>();
    joystickInput._movement = &movement;
    // The pointer is copied here, so a joystick put into the scene later would not reach the
    // player.
    joystickInput._joystick = scene.joystick;
    scene.joystickInput = &joystickInput;

    GameObject& magnet = world.CreateObject("Magnet", &root);
    magnet.GetTransform().SetLocalPosition(Vec3{0.0f, data.magnetHeight, 0.0f});
    auto& magnit = magnet.AddComponent<MoneyMagnit>();
    magnit._attractDuration = data.attractDuration;
    magnit._reduceDuration = data.reduceDuration;

    // On a child, so the buy zones see the player's body once and the collector sees the money zones.
    GameObject& sensor = world.CreateObject("CollectorVolume", &root);
    auto& sensorShape = sensor.AddComponent<Engine::CircleCollider>();
    sensorShape.SetRadius(data.collectorRadius);
    sensorShape.SetTrigger(true);
    auto& trigger = sensor.AddComponent<MoneyZoneTrigger>();

    GameObject& effectObject = world.CreateObject("CollectEffect", &root);
    auto& effect = effectObject.AddComponent<Engine::ParticleEffect>();
    // Off, so that no confetti flies when the level starts; the collector gets the effect below.
    effect._playOnAwake = false;
    effect._pieces = 6;  // a pinch of confetti at every pickup; the unlocks throw a handful

    auto& collector = player.AddComponent<MoneyCollector>();
    collector._magnit = &magnit;
    collector._moneyHolder = &holder;
    collector._trigger = &trigger;
    collector._effect = &effect;

    scene.player = &player;
    scene.money = &holder;
    scene.magnet = &magnit;
    scene.movement = &movement;
    scene.playerStack = &stack;
}

namespace {

// A positive pitch, in degrees, tilts the view down from the horizon. The default of 53 fits the
// default camera offset: 12 up and 9 back gives atan(12 / 9), about 53 degrees, so the player is
// near the centre of the view.
Engine::Quat LookDown(float pitch) { return Engine::FromEuler(Vec3{pitch, 0.0f, 0.0f}); }

// Makes two objects: the main camera with its brain, and the gameplay shot as a virtual camera
// that follows the player. Both take the same field of view. Needs scene.player, so it runs after
// BuildPlayer.
void BuildCameras(World& world, const LevelData& level, LevelScene& scene) {
    GameObject& main = world.CreateObject("Main Camera");
    auto& camera = main.AddComponent<Engine::Camera>();
    camera._fieldOfView = level.camera.fieldOfView;
    scene.brain = &main.AddComponent<Engine::CameraBrain>();

    GameObject& gameplay = world.CreateObject("Gameplay Camera");
    gameplay.GetTransform().SetRotation(LookDown(level.camera.pitch));
    auto& follow = gameplay.AddComponent<CameraFollow>();
    follow._target = &scene.player->GetTransform();
    follow._offset = level.camera.offset;
    // Starts the camera where the follow offset puts it, so that it need not travel there first:
    // with the player at the origin and the default offset, at (0, 12, -9).
    gameplay.GetTransform().SetPosition(scene.player->GetTransform().Position() + level.camera.offset);
    auto& virtualCamera = gameplay.AddComponent<Engine::VirtualCamera>();
    virtualCamera._priority = level.camera.priority;
    virtualCamera._fieldOfView = level.camera.fieldOfView;
    scene.gameplayCamera = &virtualCamera;
}

// Money zones have no parent, so they stay active whichever areas are hidden.
void BuildMoneyZones(World& world, const LevelData& level, LevelScene& scene) {
    for (const MoneyZoneData& data : level.moneyZones) {
        GameObject& object = PlacedObject(world, "MoneyZone " + data.id, data.place, nullptr);
        AddTriggerBox(object, data.place.size);
        AddLook(object, Look::MoneyZone, {ShapeKind::Slab, Vec3{data.place.size.x, 0.02f, data.place.size.y}, Vec3{0.0f}, Palette::Money, false});
        // The cast is unchecked, so the layout must be one for which AddLayout makes a
        // BoxStackHolder; MoneyZoneData starts out with LayoutKind::Box. The 0.05 lifts the notes
        // clear of the marking slab, whose top is at 0.01.
        auto& view = static_cast<BoxStackHolder&>(AddLayout(object, data.layout, Vec3{0.0f, 0.05f, 0.0f}));
        auto& zone = object.AddComponent<MoneyZone>();
        zone._moneyView = &view;
        scene.moneyZones.emplace_back(&zone);
    }
}

// The target of every Platform zone: the area's unlocker with its map zone shot.
UnlockableMapZone& BuildAreaUnlocker(World& world, const AreaData& area, const LevelScene& scene) {
    // A root object of its own, not a child of the area: the area's root is inactive until the
    // unlock, and the unlocker has to work before that. `area.camera` is dereferenced without a
    // test, so a hidden area must have one.
    GameObject& object = world.CreateObject("Unlock " + area.id);
    GameObject& shot = world.CreateObject("MapZoneShot " + area.id, &object.GetTransform());
    shot.GetTransform().SetPosition(area.camera->position);
    GameObject& target = world.CreateObject("MapZoneTarget " + area.id, &object.GetTransform());
    target.GetTransform().SetPosition(OnFloor(area.camera->lookAt));
    auto& camera = shot.AddComponent<Engine::VirtualCamera>();
    camera._priority = MapZoneCamera::kRestPriority;
    camera._lookAt = &target.GetTransform();
    camera._fieldOfView = area.camera->fieldOfView;
    object.AddComponent<MapZoneCamera>()._camera = &camera;
    auto& unlocker = object.AddComponent<UnlockableMapZone>();
    unlocker._type = UnlockableObjectType::Platform;
    unlocker._mapRoot = scene.areas.at(area.id);
    return unlocker;
}

// A note flying into a buy zone while it is paid: the note's look at the note's size, nothing to collect.
Engine::Template<FlyingNote> FlyingNoteTemplate(const NoteData& note) {
    // The lambda holds its own copy of `note`, so the template stays usable after the level data
    // is gone.
    return {"FlyingNote", [note](GameObject& root) -> FlyingNote& {
                // The root carries the note's size and the slab is a unit cube, so the look ends
                // up at note.size, by default 0.5 x 0.06 x 0.25.
                root.GetTransform().SetLocalScale(note.size);
                AddLook(root, Look::Dollar, {ShapeKind::Slab, Vec3{1.0f}, Vec3{0.0f}, Palette::Money, false});
                return root.AddComponent<FlyingNote>();
            }};
}

// Works in two passes: first an unlocker for each hidden area, then the zones, so a zone may
// unlock an area that comes anywhere in the list. A zone is a child of the area it stands in and
// is therefore inactive while that area is hidden.
void BuildBuyZones(World& world, const LevelData& level, LevelScene& scene, const HospitalTargets& targets) {
    std::map<std::string, UnlockableMapZone*> unlockers;
    for (const AreaData& area : level.areas)
        if (area.hidden) unlockers[area.id] = &BuildAreaUnlocker(world, area, scene);

    for (const BuyZoneData& data : level.buyZones) {
        GameObject& object =
            PlacedObject(world, "BuyZone " + data.id, data.place, &scene.areas.at(data.area)->GetTransform());
        AddTriggerBox(object, data.place.size);
        auto& trigger = object.AddComponent<MoneyHolderTrigger>();
        GameObject& marking = world.CreateObject("Marking", &object.GetTransform());
        AddLook(marking, Look::BuyZoneMarking, {ShapeKind::Slab, Vec3{data.place.size.x, 0.02f, data.place.size.y}, Vec3{0.0f}, Palette::BuyZone, false});
        GameObject& label = world.CreateObject("CostLabel", &marking.GetTransform());
        label.GetTransform().SetLocalPosition(Vec3{0.0f, 0.1f, 0.0f});
        auto& text = label.AddComponent<Engine::Text>();
        text._style = Engine::TextStyle::Large;
        label.AddComponent<FaceToCamera>();
        auto& view = label.AddComponent<BuyZoneView>();
        view._currentCost = &text;

        auto& presenter = object.AddComponent<BuyZonePresenter>();
        // The level file's id is the key of the saved record, so renaming a zone there cuts it off
        // from its saved progress.
        presenter._guid = data.id;
        presenter._totalCost = data.cost;
        presenter._trigger = &trigger;
        presenter._view = &view;
        presenter._alwaysUnlocked = data.alwaysUnlocked;
        // A Platform zone finds its unlocker by area id, and at() throws std::out_of_range if that
        // area is missing or not hidden. Other kinds take their target from the hospital step.
        presenter._unlockable = data.unlocks == UnlockableObjectType::Platform ? unlockers.at(data.platform)
                                                                               : targets.For(data.unlocks);
        auto& notes = object.AddComponent<PaymentNotes>();
        notes._presenter = &presenter;
        notes._note = FlyingNoteTemplate(level.note);
        scene.buyZones.emplace_back(&presenter);
    }
}

}  // namespace

// The steps depend on each other through `scene`, so move one only after checking what it reads
// from there and what later steps expect of it.
LevelScene BuildLevel(World& world, const LevelData& level) {
    // Stays open until the function returns, so the pointers set after AddComponent and the
    // switching off of hidden areas are all in place before it closes.
    World::BuildScope scope(world);
    LevelScene scene;

    auto& surface = world.CreateObject("Navigation").AddComponent<Engine::NavMeshSurface>();
    // The input is worked out in either case, because it is what shows whether the stored mesh
    // still fits. If a wall was moved after the file was read, the inputs differ and the mesh is
    // built anew; the same happens when the level holds no mesh.
    if (const Engine::NavMeshInput input = NavigationInput(level); level.navigation && level.navigation->Input() == input)
        surface.Build(*level.navigation);
    else
        surface.Build(input);
    scene.surface = &surface;

    BuildInput(world, level, scene);
    for (std::size_t i = 0; i < level.areas.size(); ++i) BuildArea(world, level.areas[i], scene, i);
    BuildScenery(world, level, scene);
    // Runs only after the loop over the areas, since each gate looks up its area's root.
    for (const AreaData& area : level.areas) BuildGates(world, area, scene);
    BuildPlayer(world, level.player, scene);
    BuildCameras(world, level, scene);
    BuildMoneyZones(world, level, scene);
    // Must come before BuildBuyZones, which takes from the result the targets of zones that do not
    // unlock an area.
    const HospitalTargets targets = BuildHospital(world, level, scene);
    BuildBuyZones(world, level, scene, targets);
    if (level.shop) BuildShop(world, *level.shop, scene);
    BuildDoors(world, level, scene);
    if (level.tutorial) BuildTutorial(world, *level.tutorial, scene);
    BuildAnalytics(world, scene);

    // Hidden areas wait inactive for their Platform zone (their buy zones come to life with them).
    for (const AreaData& area : level.areas)
        if (area.hidden) scene.areas.at(area.id)->SetActive(false);
    return scene;
}

}  // namespace Cradlewick::Level
