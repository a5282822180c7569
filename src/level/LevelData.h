#pragma once
// LevelData: the hospital as a designer writes it in data/hospital.json, read and checked by
// LevelReader (shape of the file) and ValidateLevel (what refers to what, what lies on the floor).
// Plain values; LevelBuilder turns them into the scene. Floor points are (x, z) pairs; heights are 0.
//
// Every field here but `navigation` has a key of the same name in the file (camelCase); optional keys
// keep the values written below.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/UnlockableObjectType.h"
#include "engine/core/Math.h"
#include "level/FloorRect.h"
#include "level/SceneryData.h"
#include "model/StackableType.h"

namespace Engine {
class NavMesh;
}

namespace Cradlewick::Level {

using Engine::Vec2;
using Engine::Vec3;

// How a stack lays its items out.
enum class LayoutKind { Pile, Box, Row };

struct LayoutData {
    LayoutKind kind = LayoutKind::Pile;
    float animationDuration = 0.2f;  // every fly-in
    float scalePunch = 1.1f;         // 0 switches the punch off
    float jumpPower = 0.0f;          // 0 switches the jump off
    // Pile
    float offsetY = 0.05f;           // gap between items
    float sortMoveDuration = 0.2f;
    // Box
    glm::ivec3 cells{1, 1, 1};       // along x, layers, along z
    float offset = 0.05f;
    // Row
    float space = 0.05f;
};

struct StackData {
    int capacity = 1;
    // Each inner list is one type set; the order of the sets matters (first match binds the stack).
    std::vector<std::vector<Model::StackableType>> types;
    LayoutData layout;
    Vec3 position{0.0f};  // of the pile's container, local to its owner
};

// A timed zone where items change hands: where it lies relative to its owner and how long one transfer takes.
struct ZoneData {
    Vec2 offset{0.0f};
    Vec2 size{1.5f, 1.5f};
    float interactionTime = 0.5f;
    float enableDelay = 0.0f;
};

struct CameraShotData {
    Vec3 position{0.0f, 12.0f, -9.0f};
    Vec2 lookAt{0.0f};  // floor point
    float fieldOfView = 40.0f;
};

struct AreaData {
    std::string id;
    FloorRect floor;
    std::vector<FloorRect> walls;
    float wallHeight = 1.2f;
    bool hidden = false;  // kept inactive until a Platform buy zone unlocks it
    // Hidden areas only: solid bars outside the area that keep the player out until it is unlocked.
    std::vector<FloorRect> gates;
    std::optional<CameraShotData> camera;  // hidden areas only: the map zone shot
};

struct BuyZoneData {
    std::string id;     // the preference key of its record
    std::string area;   // the area it stands in (it comes to life with it)
    FloorRect place;    // its volume; what it unlocks appears at its centre, turned by its yaw
    int cost = 1;
    bool alwaysUnlocked = false;
    UnlockableObjectType unlocks = UnlockableObjectType::HospitalBed;
    std::string platform;  // Platform only: the hidden area it unlocks
};

struct MoneyZoneData {
    std::string id;
    FloorRect place;
    LayoutData layout{LayoutKind::Box};
};

struct PlayerData {
    Vec2 start{0.0f};
    float speed = 6.0f;
    float radius = 0.4f;
    float height = 1.8f;
    float drag = 0.0f;
    StackData stack;
    float magnetHeight = 1.0f;
    float attractDuration = 0.05f;
    float reduceDuration = 0.1f;
    float collectorRadius = 0.6f;
};

struct CameraData {
    Vec3 offset{0.0f, 12.0f, -9.0f};  // from the player, world axes
    float pitch = 53.0f;              // degrees below the horizon
    float fieldOfView = 40.0f;
    int priority = 10;                // strictly between 0 and 100
};

struct JoystickData {
    Vec2 position{270.0f, 220.0f};  // screen pixels, origin bottom left
    float radius = 90.0f;
    float deadZone = 0.1f;
};

struct BedData {
    Vec2 size{1.0f, 2.0f};
    ZoneData zone{Vec2{0.0f, -1.6f}, Vec2{1.6f, 1.4f}, 2.0f, 0.0f};
    Vec3 pillow{0.0f, 0.6f, 0.2f};  // where a lying mother goes, local to the bed
};

struct MotherData {
    int childCount = 1;
    int dollars = 3;
    std::vector<Vec2> spawnPoints;
    Vec2 waitPoint{0.0f};     // the head of the queue
    Vec2 queueStep{0.0f, 1.1f};  // from one queue place to the next
    std::string moneyZone;
    float stoppingDistance = 0.1f;
    float acceleration = 20.0f;
    float angularSpeed = 720.0f;
    float radius = 0.35f;
    float containerDuration = 0.3f;
    float containerSpace = 0.05f;
};

struct NoteData {
    int value = 1;
    Vec3 size{0.5f, 0.06f, 0.25f};
};

struct ConveyorData {
    ZoneData input{Vec2{-1.8f, -1.2f}, Vec2{1.4f, 1.4f}, 0.3f, 0.0f};
    ZoneData output{Vec2{1.8f, -1.2f}, Vec2{1.4f, 1.4f}, 0.3f, 0.0f};
    StackData startStack;
    StackData endStack;
    Vec3 box{0.0f, 0.8f, 0.0f};
    Vec2 size{5.0f, 1.0f};
    float beltSpeed = 0.5f;
};

struct ChildTableData {
    ZoneData zone{Vec2{0.0f, -1.4f}, Vec2{1.6f, 1.4f}, 0.3f, 0.0f};
    StackData stack;
    Vec2 size{2.0f, 1.0f};
};

struct ShopData {
    FloorRect place;
    float waitTime = 1.0f;
};

struct DoorData {
    std::string id;
    FloorRect place;  // the door leaf; its volume is `volume` around it
    Vec2 volume{3.0f, 3.0f};
    float delayBeforeClose = 1.5f;
};

struct TutorialCameraData {
    CameraShotData conveyor;
    CameraShotData babyBed;
    CameraShotData mother;
    float showDuration = 1.0f;
    float showMotherDuration = 4.0f;
};

struct LevelData {
    std::vector<AreaData> areas;
    PlayerData player;
    CameraData camera;
    JoystickData joystick;
    std::vector<MoneyZoneData> moneyZones;
    std::vector<BuyZoneData> buyZones;
    BedData beds;
    MotherData mothers;
    NoteData note;
    ConveyorData conveyor;
    ChildTableData childTable;
    std::optional<ShopData> shop;
    std::vector<DoorData> doors;
    std::optional<TutorialCameraData> tutorial;
    std::optional<SceneryData> scenery;
    float unlockEffectSeconds = 1.5f;
    // The navigation mesh the reader built for its checks (shared by copies of the data); the builder
    // copies it rather than building it again, while it was built from what the data says now.
    std::shared_ptr<const Engine::NavMesh> navigation;
};

}  // namespace Cradlewick::Level
