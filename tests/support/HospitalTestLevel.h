#pragma once
// A small headless hospital: a 30 x 24 floor with its navigation mesh, a mother spawner, the wait zone,
// bed slots unlocked through the bed list, the diaper conveyor, a child table, a money zone, and the
// player's stack, placed by the test (or by ScriptedCarrier) into the zones as a scripted player would
// walk it there. The tests and the hospital benchmark share it; its mothers and beds come from the
// level's own templates.
//
//   z  +12 ------------------------------------------------------------
//       9   beds: x = -4, -1, 2, 5, 8, 11 in rows z = 9, 4.5, 0 (bed zones 1.5 below each bed)
//       0   spawn (-13, 0)      wait point (-9, 0)
//      -6   money zone (-6, -6)   child table (0, -6)   conveyor in (6, -6)  box (8, -6)  out (10, -6)
//     -12 ------------------------------------------------------------   x from -15 to 15
//
// Only header includes from src/ and this folder, so the benchmark can include it as it is.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HospitalTestScene.h"
#include "economy/Dollar.h"
#include "economy/MoneyZone.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "hospital/AIMovement.h"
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
#include "hospital/TakeFreeBed.h"
#include "hospital/WaitZone.h"
#include "hospital/WaitingInQueue.h"
#include "level/HospitalPieces.h"
#include "level/LevelData.h"
#include "model/StackableTypes.h"
#include "stacks/BoxStackHolder.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackHolder.h"

namespace HospitalTesting {

using Engine::GameObject;
using Engine::Vec3;
using Engine::World;

struct HospitalLevelSettings {
    std::uint32_t seed = 1;
    int beds = 1;                 // unlocked when the level loads (more through UnlockBed)
    int childCount = 1;           // of the mother template
    int dollars = 3;              // notes each mother pays
    float birthTime = 0.5f;       // the bed zones' interaction time: 25 frames
    float zoneTime = 0.2f;        // the conveyor's and the table's zones
    int playerCapacity = 5;
    int conveyorEndCapacity = 3;
    int tableCapacity = 10;
    float stoppingDistance = 0.1f;
    bool spawning = true;         // false: the spawner stays inactive; tests make mothers with MakeMother
    std::vector<Vec3> spawnPoints{Vec3{-13.0f, 0.0f, 0.0f}};
};

// All the points a mother is sent to, for the check that they lie on the mesh.
struct HospitalLevelLayout {
    static constexpr int kBedColumns = 6;
    static constexpr int kBedRows = 3;
    static constexpr int kBedSlots = kBedColumns * kBedRows;

    static Vec3 BedPosition(int slot) {
        return {-4.0f + 3.0f * static_cast<float>(slot % kBedColumns), 0.0f, 9.0f - 4.5f * static_cast<float>(slot / kBedColumns)};
    }
    static Vec3 BedZoneOffset() { return {0.0f, 0.0f, -1.5f}; }
    static Vec3 WaitPoint() { return {-9.0f, 0.0f, 0.0f}; }
    static Vec3 MoneyZone() { return {-6.0f, 0.0f, -6.0f}; }
    static Vec3 Table() { return {0.0f, 0.0f, -6.0f}; }
    static Vec3 ConveyorInput() { return {6.0f, 0.0f, -6.0f}; }
    static Vec3 ConveyorBox() { return {8.0f, 1.0f, -6.0f}; }
    static Vec3 ConveyorOutput() { return {10.0f, 0.0f, -6.0f}; }
    // Where the player's stack stands when it is in no zone.
    static Vec3 Away() { return {13.0f, 0.0f, -11.0f}; }
    static Engine::NavMeshInput Floor() {
        Engine::NavMeshInput input;
        input.floors.push_back({Vec3{0.0f, 0.0f, 0.0f}, Engine::Vec2{30.0f, 24.0f}});
        return input;
    }
};

inline const Cradlewick::Model::StackableTypes& BabyTypes() {
    static const Cradlewick::Model::StackableTypes types{{Cradlewick::Model::StackableType::Baby}};
    return types;
}
inline const Cradlewick::Model::StackableTypes& DiaperedTypes() {
    static const Cradlewick::Model::StackableTypes types{{Cradlewick::Model::StackableType::BabyInDiapers}};
    return types;
}
inline const Cradlewick::Model::StackableTypes& CarriedTypes() {
    static const Cradlewick::Model::StackableTypes types{
        {Cradlewick::Model::StackableType::Baby, Cradlewick::Model::StackableType::BabyInDiapers}};
    return types;
}

// A stack object with a vertical pile: `extra` adds to the object in the same build.
template <class P = StackPresenter>
P& MakePile(World& world, const std::string& name, const Vec3& position, int capacity,
            const Cradlewick::Model::StackableTypes& types, Engine::Transform* parent = nullptr) {
    World::BuildScope scope(world);
    GameObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    auto& view = object.AddComponent<StackHolder>();
    view._stackContainer = &world.CreateObject(name + " pile", &object.GetTransform()).GetTransform();
    view._animationDuration = 0.3f;
    view._sortMoveDuration = 0.3f;
    auto& presenter = object.AddComponent<P>();
    presenter._stackView = &view;
    presenter._stackCapacity = capacity;
    presenter._allTypesThatCanBeAdded = {&types};
    return presenter;
}

// The mothers and the beds are the level's own templates, from these settings and the game's defaults
// for the rest, so the tests see the mothers and beds the game plays with.
inline Cradlewick::Level::MotherData MotherData(const HospitalLevelSettings& settings) {
    Cradlewick::Level::MotherData data;
    data.childCount = settings.childCount;
    data.dollars = settings.dollars;
    data.stoppingDistance = settings.stoppingDistance;
    return data;
}

// The bed's birth zone: a 2 x 2 volume 1.5 in front of the bed.
inline Cradlewick::Level::BedData BedData(const HospitalLevelSettings& settings) {
    Cradlewick::Level::BedData data;
    data.zone.offset = Engine::Vec2{HospitalLevelLayout::BedZoneOffset().x, HospitalLevelLayout::BedZoneOffset().z};
    data.zone.size = Engine::Vec2{2.0f, 2.0f};
    data.zone.interactionTime = settings.birthTime;
    data.pillow = Vec3{0.0f, 0.6f, 0.0f};
    return data;
}

class HospitalTestLevel {
public:
    explicit HospitalTestLevel(const HospitalLevelSettings& settings = {})
        : settings(settings), world(Engine::WorldSettings{settings.seed}) {
        world.LoadScene([&](World& w) {
            Build(w);
            if (!settings.spawning) spawner->GetGameObject().SetActive(false);
        });
        subscriptions += spawner->Spawned.Subscribe([this](Mother* mother) { spawned.emplace_back(mother); });
        for (int i = 0; i < settings.beds; ++i) UnlockBed();
    }

    // Unlocks the next bed slot (as a paid bed buy zone restoring its state would).
    MotherBed& UnlockBed() {
        bedList->Unlock(*bedSlots.at(static_cast<std::size_t>(bedList->Count())), true);
        return *bedList->MotherBeds().back();
    }
    MotherBed& Bed(int index) const { return *bedList->MotherBeds().at(static_cast<std::size_t>(index)); }
    Vec3 BedZone(int index) const { return Bed(index).GetTransform().Position() + HospitalLevelLayout::BedZoneOffset(); }
    // The mother lying in the bed, or null.
    Mother* InBed(int index) const {
        Engine::Ref<Mother> mother;
        return Bed(index).TryGetMother(mother) ? mother.Get() : nullptr;
    }
    // A mother from the level's template at `position`, told the money zone; not queued anywhere.
    Mother& MakeMother(const Vec3& position) {
        Mother& mother = world.Instantiate(spawner->_template, position);
        mother.Init(*moneyZone);
        spawned.emplace_back(&mother);
        return mother;
    }
    template <class T>
    static T& Part(Mother& mother) {
        return *mother.GetGameObject().GetComponentInChildren<T>();
    }

    // Spawned mothers still alive, in spawn order.
    std::vector<Mother*> LiveMothers() const {
        std::vector<Mother*> alive;
        for (const auto& mother : spawned)
            if (mother) alive.push_back(mother.Get());
        return alive;
    }

    // The scripted player's stack: it stands where it is put.
    void StandAt(const Vec3& position) { playerStack->GetTransform().SetPosition(position); }
    void StandAway() { StandAt(HospitalLevelLayout::Away()); }

    void Run(int frames) { world.RunFrames(frames, kFrame); }
    int RunUntil(const std::function<bool()>& done, int maxFrames) { return HospitalTesting::RunUntil(world, done, maxFrames); }
    // Every point a mother is sent to lies on the mesh.
    bool AllDestinationsOnMesh() const {
        std::vector<Vec3> points{HospitalLevelLayout::WaitPoint(), HospitalLevelLayout::MoneyZone(), HospitalLevelLayout::Table()};
        for (int slot = 0; slot < HospitalLevelLayout::kBedSlots; ++slot) points.push_back(HospitalLevelLayout::BedPosition(slot));
        points.insert(points.end(), settings.spawnPoints.begin(), settings.spawnPoints.end());
        for (const Vec3& point : points)
            if (!surface->IsOnMesh(point)) return false;
        return true;
    }

    HospitalLevelSettings settings;
    World world;
    Engine::NavMeshSurface* surface = nullptr;
    MotherSpawner* spawner = nullptr;
    WaitZone* waitZone = nullptr;
    MotherBedList* bedList = nullptr;
    std::vector<Engine::Transform*> bedSlots;
    MoneyZone* moneyZone = nullptr;
    ChildConveyor* conveyor = nullptr;
    StackPresenter* startStack = nullptr;
    StackPresenter* endStack = nullptr;
    Engine::Transform* box = nullptr;
    ConveyorInputInteractable* input = nullptr;
    ConveyorOutputInteractable* output = nullptr;
    StackPresenter* tableStack = nullptr;
    ChildTableInteractable* tableZone = nullptr;
    PlayerStackPresenter* playerStack = nullptr;
    std::vector<Engine::Ref<Mother>> spawned;
    Engine::Subscriptions subscriptions;

private:
    void Build(World& w) {
        surface = &w.CreateObject("Navigation").AddComponent<Engine::NavMeshSurface>();
        surface->Build(HospitalLevelLayout::Floor());

        bedList = &w.CreateObject("BedList").AddComponent<MotherBedList>();
        bedList->_type = UnlockableObjectType::HospitalBed;
        bedList->_template.recipe = Cradlewick::Level::BedTemplate(BedData(settings));
        bedList->_unlockEffect.recipe =
            Engine::Template<Engine::ParticleEffect>("UnlockEffect", [](GameObject& root) -> Engine::ParticleEffect& {
                return root.AddComponent<Engine::ParticleEffect>();
            });
        for (int slot = 0; slot < HospitalLevelLayout::kBedSlots; ++slot) {
            Engine::Transform& at = w.CreateObject("BedSlot " + std::to_string(slot)).GetTransform();
            at.SetPosition(HospitalLevelLayout::BedPosition(slot));
            bedSlots.push_back(&at);
        }

        waitZone = &w.CreateObject("WaitZone").AddComponent<WaitZone>();
        waitZone->_bedList = bedList;
        Engine::Transform& waitPoint = w.CreateObject("WaitPoint").GetTransform();
        waitPoint.SetPosition(HospitalLevelLayout::WaitPoint());
        waitZone->_waitPoint = &waitPoint;

        GameObject& money = w.CreateObject("MoneyZone");
        money.GetTransform().SetPosition(HospitalLevelLayout::MoneyZone());
        auto& cells = money.AddComponent<BoxStackHolder>();
        cells._stackContainer = &w.CreateObject("MoneyCells", &money.GetTransform()).GetTransform();
        cells._countStackable = glm::ivec3{3, 20, 3};
        cells._offset = 0.05f;
        cells._animationDuration = 0.3f;
        moneyZone = &money.AddComponent<MoneyZone>();
        moneyZone->_moneyView = &cells;

        GameObject& spawnerObject = w.CreateObject("MotherSpawner");
        spawner = &spawnerObject.AddComponent<MotherSpawner>();
        spawner->_waitZone = waitZone;
        spawner->_moneyZone = moneyZone;
        spawner->_template = Cradlewick::Level::MotherTemplate(MotherData(settings), Cradlewick::Level::NoteData{});
        for (const Vec3& point : settings.spawnPoints) {
            Engine::Transform& at = w.CreateObject("SpawnPoint", &spawnerObject.GetTransform()).GetTransform();
            at.SetPosition(point);
            spawner->_spawnPositions.emplace_back(&at);
        }

        startStack = &MakePile(w, "ConveyorStart", HospitalLevelLayout::ConveyorInput(), 5, BabyTypes());
        endStack = &MakePile(w, "ConveyorEnd", HospitalLevelLayout::ConveyorOutput(), settings.conveyorEndCapacity,
                             DiaperedTypes());
        box = &w.CreateObject("TransformationBox").GetTransform();
        box->SetPosition(HospitalLevelLayout::ConveyorBox());
        conveyor = &w.CreateObject("Conveyor").AddComponent<ChildConveyor>();
        conveyor->_startStack = startStack;
        conveyor->_endStack = endStack;
        conveyor->_transfomrateBox = box;
        input = &MakeZone<ConveyorInputInteractable>(w, "ConveyorInput", HospitalLevelLayout::ConveyorInput(),
                                                     settings.zoneTime,
                                                     [this](ConveyorInputInteractable& z) { z._conveyorStack = startStack; });
        output = &MakeZone<ConveyorOutputInteractable>(
            w, "ConveyorOutput", HospitalLevelLayout::ConveyorOutput(), settings.zoneTime,
            [this](ConveyorOutputInteractable& z) { z._conveyorEndStack = endStack; });

        tableStack = &MakePile(w, "ChildTable", HospitalLevelLayout::Table(), settings.tableCapacity, DiaperedTypes());
        tableStack->GetGameObject().AddComponent<ChildTable>();
        tableZone = &MakeZone<ChildTableInteractable>(w, "ChildTableZone", HospitalLevelLayout::Table(), settings.zoneTime,
                                                      [this](ChildTableInteractable& z) { z._tableStack = tableStack; });

        playerStack = &MakePile<PlayerStackPresenter>(w, "PlayerStack", HospitalLevelLayout::Away(),
                                                      settings.playerCapacity, CarriedTypes());
        playerStack->GetGameObject().AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec2{0.5f, 0.5f});
    }
};

// A scripted player for long runs: it serves the hospital in rounds, standing in each zone for as long
// as there is something to do there: a bed whose mother can still give birth (until its stack is full
// or she is done), the conveyor's input (until it has dropped its babies), the output (until it has
// them back, in diapers), the child table (until it has put them all down).
class ScriptedCarrier : public Engine::Component {
public:
    HospitalTestLevel* level = nullptr;
    int rounds = 0;  // completed rounds that brought babies to the table

protected:
    void OnStart() override { StartRoutine(Serve()); }

private:
    static constexpr float kPatience = 20.0f;  // seconds in one zone at most

    Engine::Routine Serve() {
        HospitalTestLevel& l = *level;
        PlayerStackPresenter& stack = *l.playerStack;
        for (;;) {
            int bed = -1;
            for (int i = 0; i < l.bedList->Count() && bed < 0; ++i)
                if (Mother* mother = l.InBed(i); mother && mother->CanBirth()) bed = i;
            if (bed < 0) {
                l.StandAway();
                co_await Engine::WaitForSeconds{0.5f};
                continue;
            }
            // Births until the stack is full or no mother there can give birth.
            l.StandAt(l.BedZone(bed));
            double since = GetWorld().Time();
            // Named awaiters throughout: g++ 12 destroys a temporary one twice when its condition's
            // captures do not fit in place.
            Engine::WaitUntil born{[&, bed, since] {
                Mother* mother = l.InBed(bed);
                return stack.IsFull() || !mother || !mother->CanBirth() || GetWorld().Time() - since > kPatience;
            }};
            co_await born;
            // A birth may still be landing; the stack counts it already.
            const int carried = stack.Count();
            if (carried == 0) continue;
            l.StandAt(HospitalLevelLayout::ConveyorInput());
            since = GetWorld().Time();
            Engine::WaitUntil dropped{[&, since] {
                return !stack.CanRemoveFromStack(StackableType::Baby) || GetWorld().Time() - since > kPatience;
            }};
            co_await dropped;
            l.StandAt(HospitalLevelLayout::ConveyorOutput());
            since = GetWorld().Time();
            Engine::WaitUntil back{[&, carried, since] {
                return stack.Count() >= carried || GetWorld().Time() - since > 2.0 * kPatience;
            }};
            co_await back;
            l.StandAt(HospitalLevelLayout::Table());
            since = GetWorld().Time();
            Engine::WaitUntil delivered{[&, since] {
                return !stack.CanRemoveFromStack(StackableType::BabyInDiapers) || GetWorld().Time() - since > kPatience;
            }};
            co_await delivered;
            ++rounds;
        }
    }
};

}  // namespace HospitalTesting
