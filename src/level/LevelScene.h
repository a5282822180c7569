#pragma once
// LevelScene: the handles of a built level that the game around it uses (the input it feeds, the camera
// brain it evaluates, the state it dumps, the bot's view of the floor). Weak references: the world owns
// every object; a handle reads as empty once its object is gone.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "base/Ref.h"
#include "economy/UnlockableReference.h"
#include "model/ModificationType.h"
#include "shop/UpgradeTrack.h"

namespace Engine {
class Button;
class CameraBrain;
class InputSource;
class Joystick;
class NavMeshSurface;
class VirtualCamera;
}  // namespace Engine
class BuyZonePresenter;
class MoneyHolder;
class MoneyMagnit;
class MoneyZone;
class MotherBedList;
class MotherSpawner;
class UnlockableObject;
class WaitZone;
class PlayerMovement;
class Tutorial;
class EventAnalytics;
class JoystickInput;
class ShopPresenter;
class DoorZone;
class PlayerStackPresenter;
class StackPresenter;

namespace Cradlewick::Level {

struct LevelScene {
    Engine::Ref<Engine::NavMeshSurface> surface;
    Engine::Ref<Engine::InputSource> input;
    Engine::Ref<Engine::Joystick> joystick;
    Engine::Ref<Engine::CameraBrain> brain;
    Engine::Ref<Engine::VirtualCamera> gameplayCamera;

    Engine::Ref<Engine::GameObject> player;
    Engine::Ref<MoneyHolder> money;
    Engine::Ref<MoneyMagnit> magnet;
    Engine::Ref<PlayerMovement> movement;
    Engine::Ref<PlayerStackPresenter> playerStack;
    Engine::Ref<JoystickInput> joystickInput;

    // In the level file's order.
    std::vector<Engine::Ref<MoneyZone>> moneyZones;
    std::vector<Engine::Ref<BuyZonePresenter>> buyZones;
    std::map<std::string, Engine::Ref<Engine::GameObject>> areas;
    Engine::Ref<Engine::GameObject> scenery;  // the root of what stands outside (SceneryBuilding.h)

    // The hospital.
    Engine::Ref<MotherBedList> bedList;
    Engine::Ref<MotherSpawner> spawner;
    Engine::Ref<WaitZone> waitZone;
    Engine::Ref<UnlockableReference<>> conveyorReference;
    Engine::Ref<UnlockableReference<>> babyBedReference;
    Engine::Ref<Tutorial> tutorial;  // empty when the level has none
    Engine::Ref<EventAnalytics> analytics;

    // The shop (empty when the level has none) and its upgrade tracks.
    Engine::Ref<ShopPresenter> shop;
    std::vector<Engine::Ref<DoorZone>> doors;  // in the level file's order
    // One per row of the track table, in its order (empty without a shop).
    std::vector<Engine::Ref<UpgradeTrack>> tracks;

    // The buttons a script or the bot may press, by name ("shop.open", "debug.reset", ...).
    std::map<std::string, Engine::Ref<Engine::Button>> buttons;

    // The track of `type`, or null (no shop, or it is gone).
    UpgradeTrack* Track(Cradlewick::Model::ModificationType type) const {
        for (const auto& track : tracks)
            if (track && track->Type() == type) return track.Get();
        return nullptr;
    }
};

}  // namespace Cradlewick::Level
