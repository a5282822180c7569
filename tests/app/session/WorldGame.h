#pragma once
// A game for the tests of the session and its runners: the world `load` builds, hooks on each frame's
// input step and on the run's end, and a log of the input it was handed ("joystick 1 0", "click shop",
// "key escape", "before 0.5" for its input step at that frame time).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/NumberText.h"
#include "app/game/Game.h"

namespace Cradlewick::App::Testing {

class WorldGame final : public Game {
public:
    std::function<void(Engine::World&)> load;
    std::function<void(Engine::World&, double frameTime)> beforeFrame;
    std::function<std::string(Engine::World&)> afterRun;
    std::vector<std::string> log;

    void Load(Engine::World& world) override {
        if (load) load(world);
    }
    void BeforeFrame(Engine::World& world, double frameTime, IInputSink&) override {
        log.push_back("before " + FormatShortest(frameTime));
        if (beforeFrame) beforeFrame(world, frameTime);
    }
    void AfterFrame(Engine::World&, double) override {}
    std::string AfterRun(Engine::World& world) override { return afterRun ? afterRun(world) : std::string(); }
    std::string ProgressDetail(Engine::World&) const override { return {}; }

    void SetJoystick(float x, float y) override {
        log.push_back("joystick " + FormatShortest(x) + " " + FormatShortest(y));
    }
    void Click(std::string_view name) override { log.push_back("click " + std::string(name)); }
    void Key(std::string_view name) override { log.push_back("key " + std::string(name)); }
};

}  // namespace Cradlewick::App::Testing
