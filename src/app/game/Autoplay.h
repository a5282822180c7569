#pragma once
// Autoplay: a bot that plays as a person would, only through the joystick and the buttons: it picks a
// task, walks there along the navigation mesh's path (steering the stick toward the next corner, never
// through walls), lets go of the stick to stand in a zone, and moves on when the zone is done with it.
// The mesh keeps its agent radius, which the level holds at least the player's, from walls and from
// the furniture carved out of it, so the path leaves room for the player's body around both.
//
// Tasks, most urgent first: a pile of notes worth the walk; the cheapest thing it can afford outright,
// a locked zone or an upgrade (for an upgrade it walks into the shop, waits for the panel, clicks every
// buy button that is on, one at a time, and closes the panel); the hospital's errands (HospitalErrands);
// any notes left.
//
// Decide runs before every frame and hands its input to `sink`; it reads the world, never writes it.
// The stick's direction is rounded to 64 headings, so a recording of the bot stays short.
#include <optional>
#include <string>
#include <vector>

#include "app/game/AutoplayTasks.h"
#include "app/game/GameState.h"
#include "app/input/IInputSink.h"
#include "engine/core/Math.h"

namespace Engine {
class World;
}

namespace Cradlewick::App {

class Autoplay {
public:
    explicit Autoplay(const GameState& state) : _state(&state) {}

    void Decide(Engine::World& world, IInputSink& sink);
    // What it is doing ("bed", "conveyor in", "money", "buy bed-3", "shop", "idle").
    const std::string& Task() const { return _task; }

private:
    struct Goal {
        std::string task;
        Engine::Vec3 point{0.0f};
        float reach = 0.3f;  // stands still once this close
    };
    std::optional<Goal> Choose();
    // The cheapest next upgrade level's price, or 0 when every track is complete.
    int CheapestUpgrade() const;
    // At the open shop panel: one click per call while a step is due.
    void Shop(Engine::World& world, IInputSink& sink);
    void Steer(Engine::World& world, const Goal& goal, IInputSink& sink);
    void SetStick(const Engine::Vec2& direction, IInputSink& sink);

    const GameState* _state;
    HospitalErrands _errands;
    std::string _task;
    Engine::Vec3 _pathTarget{1e9f};
    std::vector<Engine::Vec3> _corners;
    std::size_t _corner = 0;
    int _framesOnPath = 0;
    Engine::Vec2 _stick{0.0f};
    // The task being stood out, and since when (seconds of game time), so that one that never ends is left.
    double _standingSince = -1.0;
    std::string _standingTask;
    std::string _skipped;
    double _skippedUntil = 0.0;
    // The shop: when the next click is due, and whether the panel was closed since the player came in
    // (it opens again only after leaving the zone).
    double _nextClick = 0.0;
    bool _shopDone = false;
};

}  // namespace Cradlewick::App
