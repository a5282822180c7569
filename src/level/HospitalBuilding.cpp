/*
 * Turns the level's data into the hospital's scene objects in two stages. The template functions
 * copy their settings into recipes, and a recipe, when run, dresses the root object it is given
 * with looks, colliders, stacks, zones and the references between them. BuildHospital creates the
 * holders of those recipes (the bed list, the two unlockable references and the mother spawner),
 * not the furniture or the mothers themselves. It then joins the spawner to the waiting zone, the
 * waiting zone to the bed list, and records the results in both the scene and the returned
 * targets. The scene's money zones have to be filled in before it runs, as the spawner's is looked
 * up there.
 */
#include "level/HospitalBuilding.h"

#include "level/HospitalPieces.h"
#include "level/IndicatorBuilding.h"

#include <string>

#include "economy/Dollar.h"
#include "economy/MoneyZone.h"
#include "economy/UnlockableReference.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Material.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "hospital/AIMovement.h"
#include "hospital/Belt.h"
#include "hospital/Child.h"
#include "hospital/ChildConveyor.h"
#include "hospital/ChildObserver.h"
#include "hospital/ChildTable.h"
#include "hospital/ChildTableInteractable.h"
#include "hospital/ChildTaker.h"
#include "hospital/ConveyorInputInteractable.h"
#include "hospital/ConveyorOutputInteractable.h"
#include "hospital/GoToExit.h"
#include "hospital/Mother.h"
#include "hospital/MotherAnimation.h"
#include "hospital/MotherAssembly.h"
#include "hospital/MotherBed.h"
#include "hospital/MotherBedInteractable.h"
#include "hospital/MotherBedList.h"
#include "hospital/MotherBehaviour.h"
#include "hospital/MotherCanBirthView.h"
#include "hospital/MotherChildContainer.h"
#include "hospital/MotherPayer.h"
#include "hospital/MotherSpawner.h"
#include "hospital/NavMeshObstacleSetup.h"
#include "hospital/TakeFreeBed.h"
#include "hospital/WaitZone.h"
#include "hospital/WaitingInQueue.h"
#include "level/LevelGeometry.h"
#include "level/StackBuilding.h"
#include "level/TutorialBuilding.h"
#include "level/looks/Look.h"
#include "level/looks/Palette.h"
#include "stacks/StackInteractableZoneView.h"
#include "stacks/StackView.h"
#include "stacks/StackPresenterTrigger.h"

namespace Cradlewick::Level {

using Engine::GameObject;
using Engine::Template;
using Engine::World;

namespace {
// A baby's size, as its root's scale: narrow enough that the crib's row of fifteen fits between its rails.
const Vec3 kBabySize{0.28f, 0.35f, 0.28f};
// The diaper box's scale, and the size it is drawn at.
constexpr float kBoxScale = 100.0f;
const Vec3 kBoxSize{1.0f, 0.8f, 1.0f};
}  // namespace

// The footprint is a pair (x, z), so its `y` is the depth along z. The collider takes the pair as
// it is, while the obstacle needs it spread around a height.
void AddFurnitureBody(GameObject& root, const Vec2& footprint, float height) {
    root.AddComponent<Engine::BoxCollider>().SetSize(footprint);
    auto& obstacle = root.AddComponent<Engine::NavObstacle>();
    // The obstacle is centred on its own middle, so half the height lifts it to stand on the
    // floor: a height of 0.7 puts the centre at 0.35 and the obstacle spans 0 to 0.7.
    obstacle._center = Vec3{0.0f, height * 0.5f, 0.0f};
    obstacle._size = Vec3{footprint.x, height, footprint.y};
    // Carved once the copy has grown and the mothers under it have had a moment to step off.
    root.AddComponent<NavMeshObstacleSetup>();
}

// `seconds` is captured by value because the recipe is run after this function has returned.
// BuildHospital makes one such effect and gives a copy to each of its three holders.
Engine::EffectTemplate UnlockEffect(float seconds) {
    Engine::EffectTemplate effect;
    effect.recipe = Template<Engine::ParticleEffect>("UnlockEffect", [seconds](GameObject& root) -> Engine::ParticleEffect& {
        auto& particles = root.AddComponent<Engine::ParticleEffect>();
        particles._destroyAfter = seconds;
        return particles;
    });
    return effect;
}

// A timed zone on a child of `owner`: its volume, the trigger with its delay, a floor marking that
// grows while a stack is served, and the zone component Z.
template <class Z>
Z& AddZone(GameObject& owner, const std::string& name, const ZoneData& data) {
    // The zone is a child of the furniture, so its offset is measured from the furniture and
    // follows it when it is moved or turned.
    World& world = owner.GetWorld();
    GameObject& object = world.CreateObject(name, &owner.GetTransform());
    object.GetTransform().SetLocalPosition(OnFloor(data.offset));
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(data.size);
    // A trigger, unlike the box AddFurnitureBody leaves solid: the player has to be able to stand
    // inside it.
    box.SetTrigger(true);
    auto& trigger = object.AddComponent<StackPresenterTrigger>();
    trigger._enableDelay = data.enableDelay;
    // The marking has an object of its own below the zone's, so the view can scale it as the
    // underlay without also scaling the volume the player is tested against.
    GameObject& marking = world.CreateObject(name + " marking", &object.GetTransform());
    AddLook(marking, Look::Plain, {ShapeKind::Slab, Vec3{data.size.x, 0.02f, data.size.y}, Vec3{0.0f}, Palette::Zone, false});
    auto& view = object.AddComponent<StackInteractableZoneView>();
    view._underlay = &marking.GetTransform();
    // Z comes after the trigger and the view because it is pointed at both. It has to derive from
    // StackInteractableZone, which is what AddTimerRing accepts and where the ring reads its
    // countdown.
    auto& zone = object.AddComponent<Z>();
    zone._interactionTime = data.interactionTime;
    zone._trigger = &trigger;
    zone._view = &view;
    AddTimerRing(zone);
    return zone;
}

// The body of AddZone is in this source file while the header only declares it, so other sources
// link against these four instantiations. A new kind of zone needs a line here too, or its callers
// fail to link.
template MotherBedInteractable& AddZone(GameObject&, const std::string&, const ZoneData&);
template ConveyorInputInteractable& AddZone(GameObject&, const std::string&, const ZoneData&);
template ConveyorOutputInteractable& AddZone(GameObject&, const std::string&, const ZoneData&);
template ChildTableInteractable& AddZone(GameObject&, const std::string&, const ZoneData&);

// Captures nothing, since a baby takes no settings from the level: its size is the constant above,
// which the conveyor and the child table also use to place their counts.
Template<Child> ChildTemplate() {
    return {"Child", [](GameObject& root) -> Child& {
                World& world = root.GetWorld();
                // The stack layouts size an item by its scale: the root carries the baby's size and both
                // poses draw a unit baby centred on it.
                root.GetTransform().SetLocalScale(kBabySize);
                GameObject& diaper = world.CreateObject("Baby", &root.GetTransform());
                AddLook(diaper, Look::Baby, {ShapeKind::Capsule, Vec3{1.0f}, Vec3{0.0f}, Palette::Baby, false});
                GameObject& crawlers = world.CreateObject("BabyInDiapers", &root.GetTransform());
                AddLook(crawlers, Look::DiaperedBaby, {ShapeKind::Capsule, Vec3{1.0f}, Vec3{0.0f}, Palette::Diapered, false});
                // Both poses are centred on the same spot, so one has to be inactive or they would
                // be drawn through each other.
                crawlers.SetActive(false);
                auto& child = root.AddComponent<Child>();
                // The member names need care: `_diaper` is the plain baby shown first, and
                // `_crawlers` is the one drawn in diapers.
                child._diaper = &diaper;
                child._crawlers = &crawlers;
                return child;
            }};
}

// The note's data is copied into the recipe, so the template stays usable after the caller's
// NoteData is gone.
Template<Dollar> DollarTemplate(const NoteData& note) {
    return {"Dollar", [note](GameObject& root) -> Dollar& {
                // Sized by its scale, as the layouts read it; the look is a unit note.
                root.GetTransform().SetLocalScale(note.size);
                // The look goes on the root itself, so the root's scale stretches the unit slab to
                // the size of the note.
                AddLook(root, Look::Dollar, {ShapeKind::Slab, Vec3{1.0f}, Vec3{0.0f}, Palette::Money, false});
                auto& dollar = root.AddComponent<Dollar>();
                dollar._value = note.value;
                return dollar;
            }};
}

// Builds a mother from the inside out: navigation and movement on the root, the model that
// animates from that movement, then the container and the symbol, and last the behaviour that ties
// them together. Both data structs are copied, as the spawner keeps this template beyond the call.
Template<Mother> MotherTemplate(const MotherData& data, const NoteData& note) {
    return {"Mother", [data, note](GameObject& root) -> Mother& {
                World& world = root.GetWorld();
                Engine::Transform& at = root.GetTransform();
                auto& agent = root.AddComponent<Engine::NavAgent>();
                agent._stoppingDistance = data.stoppingDistance;
                agent._acceleration = data.acceleration;
                agent._angularSpeed = data.angularSpeed;
                agent._radius = data.radius;
                auto& movement = root.AddComponent<AIMovement>();
                auto& body = root.AddComponent<Engine::SkinnedMeshRenderer>();
                body.SetBlendShapeWeight(0, 100.0f);  // expecting

                GameObject& model = world.CreateObject("Model", &at);
                // A gown of one of the palette's tints, chosen by the world's seeded random source.
                const auto gown = static_cast<std::size_t>(world.GetRandom().Range(0, 4));
                // The remainder keeps the index within 0 to 3 whether or not Range can return its
                // upper bound: a 4 would become 0. The capsule is 1.8 high and centred at 0.9,
                // which puts its feet at the root's own height.
                AddLook(model, Look::Mother, {ShapeKind::Capsule, Vec3{0.6f, 1.8f, 0.6f}, Vec3{0.0f, 0.9f, 0.0f},
                                 Palette::Gowns[gown % 4], true});
                model.AddComponent<Engine::Animator>();
                auto& animation = model.AddComponent<MotherAnimation>();
                // The animation sits on the model and the movement on the root, so the link
                // between them is set here by hand.
                animation._movement = &movement;

                GameObject& containerObject = world.CreateObject("Container", &at);
                containerObject.GetTransform().SetLocalPosition(Vec3{0.0f, 1.0f, 0.4f});
                auto& container = containerObject.AddComponent<MotherChildContainer>();
                container._duration = data.containerDuration;
                container._space = data.containerSpace;

                GameObject& symbol = world.CreateObject("CanBirthSymbol", &at);
                // Clear of the model's head: the sphere is 0.3 across, so it spans 2.15 to 2.45
                // above a model 1.8 high.
                symbol.GetTransform().SetLocalPosition(Vec3{0.0f, 2.3f, 0.0f});
                AddLook(symbol, Look::Plain, {ShapeKind::Sphere, Vec3{0.3f}, Vec3{0.0f}, Palette::Baby, false});

                // Comes last because it takes references to the pieces made above. The child and
                // dollar templates are made anew for each mother, from the copied note.
                return AddMotherBehaviour(root, {movement, animation, container, body, symbol},
                                          {data.childCount, ChildTemplate(), data.dollars, DollarTemplate(note)});
            }};
}

Template<MotherBed> BedTemplate(const BedData& data) {
    return {"Bed", [data](GameObject& root) -> MotherBed& {
                World& world = root.GetWorld();
                AddLook(root, Look::Bed, {ShapeKind::Box, Vec3{data.size.x, 0.5f, data.size.y}, Vec3{0.0f, 0.25f, 0.0f}, Palette::Bed, true});
                // The same 0.5 height as the look above, so what blocks the way matches what is
                // drawn. Change the two together.
                AddFurnitureBody(root, data.size, 0.5f);
                auto& bed = root.AddComponent<MotherBed>();
                GameObject& pillow = world.CreateObject("Pillow", &root.GetTransform());
                pillow.GetTransform().SetLocalPosition(data.pillow);
                bed._container = &pillow.GetTransform();
                // AddZone knows nothing of what a zone serves. It returns the new component so
                // that the caller can set the reference particular to its type, here the bed.
                AddZone<MotherBedInteractable>(root, "BirthZone", data.zone)._bed = &bed;
                return bed;
            }};
}

// The two stacks are made first because the conveyor, the zones and the counts all refer to them.
// The result is typed as a plain Component, which is what the unlockable reference's recipe is
// given.
Template<Engine::Component> ConveyorTemplate(const ConveyorData& data) {
    return {"Conveyor", [data](GameObject& root) -> Engine::Component& {
                World& world = root.GetWorld();
                AddLook(root, Look::Conveyor, {ShapeKind::Box, Vec3{data.size.x, 0.7f, data.size.y}, Vec3{0.0f, 0.35f, 0.0f}, Palette::Furniture, true});
                AddFurnitureBody(root, data.size, 0.7f);
                GameObject& startObject = world.CreateObject("ConveyorStart", &root.GetTransform());
                auto& start = AddStack(startObject, data.startStack);
                GameObject& endObject = world.CreateObject("ConveyorEnd", &root.GetTransform());
                auto& end = AddStack(endObject, data.endStack);
                GameObject& box = world.CreateObject("TransformationBox", &root.GetTransform());
                box.GetTransform().SetLocalPosition(data.box);
                // The conveyor shakes the box's scale by a fixed strength; at this scale that strength is a
                // wobble of a fifth of the box. Its look is drawn small to match.
                box.GetTransform().SetLocalScale(Vec3{kBoxScale});
                // Dividing by the scale cancels it: 1 x 0.8 x 1 becomes 0.01 x 0.008 x 0.01 here,
                // and the scale of 100 brings it back to the intended size. A new scale therefore
                // needs no change to the size.
                AddLook(box, Look::TransformationBox, {ShapeKind::Box, kBoxSize / kBoxScale, Vec3{0.0f}, Palette::Diapered, false});
                auto& material = root.AddComponent<Engine::Material>();
                auto& belt = root.AddComponent<Belt>();
                belt._beltMaterial = &material;
                belt._speed = data.beltSpeed;
                auto& conveyor = root.AddComponent<ChildConveyor>();
                conveyor._startStack = &start;
                conveyor._endStack = &end;
                conveyor._transfomrateBox = &box.GetTransform();
                // The input zone works on the start stack and the output zone on the end stack,
                // the same two the conveyor runs between.
                AddZone<ConveyorInputInteractable>(root, "ConveyorInput", data.input)._conveyorStack = &start;
                AddZone<ConveyorOutputInteractable>(root, "ConveyorOutput", data.output)._conveyorEndStack = &end;
                // The ends are piles of babies.
                AddCapacityCount(start, root, data.input, static_cast<float>(data.startStack.capacity) * kBabySize.y);
                // The height of a full pile is its capacity times one baby's height: 10 babies
                // make 10 x 0.35 = 3.5, and AddCapacityCount hangs the count 0.6 above that. It
                // reads the stack's view, so AddStack has to come first.
                AddCapacityCount(end, root, data.output, static_cast<float>(data.endStack.capacity) * kBabySize.y);
                AddConveyorReporter(root, start, end);
                return conveyor;
            }};
}

// Built like the conveyor but with a single stack, which the zone refers to directly instead of
// going through the table component.
Template<Engine::Component> ChildTableTemplate(const ChildTableData& data) {
    return {"ChildTable", [data](GameObject& root) -> Engine::Component& {
                World& world = root.GetWorld();
                AddLook(root, Look::ChildTable, {ShapeKind::Box, Vec3{data.size.x, 0.7f, data.size.y}, Vec3{0.0f, 0.35f, 0.0f}, Palette::Furniture, true});
                AddFurnitureBody(root, data.size, 0.7f);
                GameObject& stackObject = world.CreateObject("ChildTableStack", &root.GetTransform());
                auto& stack = AddStack(stackObject, data.stack);
                auto& table = root.AddComponent<ChildTable>();
                AddZone<ChildTableInteractable>(root, "ChildTableZone", data.zone)._tableStack = &stack;
                // One baby's height whatever the capacity, as a row does not grow upwards: the
                // count hangs 0.35 + 0.6 = 0.95 above the first place.
                AddCapacityCount(stack, root, data.zone, kBabySize.y);  // a row of babies
                AddBabyBedReporter(root, stack);
                return table;
            }};
}

HospitalTargets BuildHospital(World& world, const LevelData& level, LevelScene& scene) {
    HospitalTargets targets;
    const Engine::EffectTemplate effect = UnlockEffect(level.unlockEffectSeconds);

    auto& beds = world.CreateObject("BedList").AddComponent<MotherBedList>();
    // The type has to agree with HospitalTargets::For, which answers HospitalBed with this list.
    // The same holds for the two references below.
    beds._type = UnlockableObjectType::HospitalBed;
    beds._template.recipe = BedTemplate(level.beds);
    beds._unlockEffect = effect;
    targets.beds = &beds;

    auto& conveyor = world.CreateObject("ConveyorReference").AddComponent<UnlockableReference<>>();
    conveyor._type = UnlockableObjectType::Conveyour;
    conveyor._template.recipe = ConveyorTemplate(level.conveyor);
    conveyor._unlockEffect = effect;
    targets.conveyor = &conveyor;

    auto& babyBed = world.CreateObject("BabyBedReference").AddComponent<UnlockableReference<>>();
    babyBed._type = UnlockableObjectType::BabyBed;
    babyBed._template.recipe = ChildTableTemplate(level.childTable);
    babyBed._unlockEffect = effect;
    targets.babyBed = &babyBed;

    GameObject& waitObject = world.CreateObject("WaitZone");
    auto& waitZone = waitObject.AddComponent<WaitZone>();
    waitZone._bedList = &beds;
    GameObject& waitPoint = world.CreateObject("WaitPoint", &waitObject.GetTransform());
    // Set in world space, not relative to the parent, because the level gives its points in its
    // own coordinates. The spawn points below are placed the same way.
    waitPoint.GetTransform().SetPosition(OnFloor(level.mothers.waitPoint));
    waitZone._waitPoint = &waitPoint.GetTransform();
    // A displacement from one place in the queue to the next, not a position, though it goes
    // through the same conversion from (x, z).
    waitZone._queueStep = OnFloor(level.mothers.queueStep);

    // Stays null when no zone has the id the mothers' data names, and the spawner is then given
    // null. The scene's list has to run parallel to the level's, since an index found in one is
    // used in the other. Should two zones share the id, the later one is taken.
    MoneyZone* moneyZone = nullptr;
    for (std::size_t i = 0; i < level.moneyZones.size(); ++i)
        if (level.moneyZones[i].id == level.mothers.moneyZone) moneyZone = scene.moneyZones.at(i).Get();

    GameObject& spawnerObject = world.CreateObject("MotherSpawner");
    auto& spawner = spawnerObject.AddComponent<MotherSpawner>();
    spawner._waitZone = &waitZone;
    spawner._moneyZone = moneyZone;
    spawner._template = MotherTemplate(level.mothers, level.note);
    // Each point becomes an object under the spawner, listed in the order of the data. An empty
    // list leaves the spawner without positions.
    for (const Vec2& point : level.mothers.spawnPoints) {
        Engine::Transform& at = world.CreateObject("SpawnPoint", &spawnerObject.GetTransform()).GetTransform();
        at.SetPosition(OnFloor(point));
        spawner._spawnPositions.emplace_back(&at);
    }

    scene.bedList = &beds;
    scene.spawner = &spawner;
    scene.waitZone = &waitZone;
    scene.conveyorReference = &conveyor;
    scene.babyBedReference = &babyBed;
    return targets;
}

}  // namespace Cradlewick::Level
