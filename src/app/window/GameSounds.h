#pragma once
// GameSounds: the game's events as sound, subscribed from the window side (nothing in the game calls
// the sound). A rise of the balance (a note collected) blips, a little higher for each pickup that
// follows within kStreakSeconds; a fall (paying into a buy zone) ticks at most kTicksPerSecond times a
// second, rising while the payment goes on; a baby landing on the player's stack pops low and babies
// leaving it (handed to the conveyor or the table) thud; the shop's sheet opening, a birth, an unlock
// (BuyZonePresenter::Unlocked) and an upgrade bought in the shop (the tracks' Upgrading) play their own
// effects; a conveyor taking a baby in to diaper it whirrs softly. At most one of each pickup, tick, pop
// and thud a frame.
//
// The scene's handles are weak; the shop's presenters and the conveyors (which come with their buy
// zone) are subscribed once SceneWidgets finds them.
// Update runs after each frame, on the main thread.
#include <utility>
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"

namespace Cradlewick::Level {
struct LevelScene;
}
class ChildConveyor;
class Mother;

namespace Cradlewick::App {

class SceneWidgets;
class Sound;

class GameSounds {
public:
    static constexpr double kStreakSeconds = 0.6;
    static constexpr double kTicksPerSecond = 8.0;

    GameSounds(const Level::LevelScene& scene, Sound& sound);

    // `time`: the world's game time after the frame.
    void Update(SceneWidgets& widgets, double time);
    // Pickups in the current streak.
    int Streak() const { return _streak; }

private:
    void OnBalanceChanged(int balance);
    void OnSpawned(Mother* mother);

    Sound& _sound;
    Engine::Subscriptions _subscriptions;
    std::vector<std::pair<Engine::Ref<Mother>, Engine::Subscription>> _mothers;
    std::vector<std::pair<Engine::Ref<ChildConveyor>, Engine::Subscription>> _conveyors;
    bool _shopSubscribed = false;
    int _balance = -1;
    int _streak = 0;
    bool _pickupThisFrame = false;
    bool _carriedThisFrame = false;
    bool _droppedThisFrame = false;
    bool _shopWasOpen = false;
    int _ticks = 0;
    double _time = 0.0;
    double _lastPickup = -1e9;
    double _lastTick = -1e9;
    const Level::LevelScene& _scene;
};

}  // namespace Cradlewick::App
