#pragma once
// A component that writes every lifecycle step it receives into a shared log as "Name.Step", so a test
// can compare a whole sequence of steps with one expected list. Hooks add work to a step after it is logged.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Engine::Testing {

using Log = std::vector<std::string>;

class Recorder : public Component {
public:
    using Hook = std::function<void(Recorder&)>;

    explicit Recorder(Log& log, std::string recorderName = "Recorder") : name(std::move(recorderName)), _log(&log) {}

    void Write(const std::string& step) { _log->push_back(name + "." + step); }

    std::string name;
    Hook onCreate, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    std::vector<float> updateDeltas;

protected:
    void OnCreate() override { Step("Create", onCreate); }
    void OnEnable() override { Step("Enable", onEnable); }
    void OnStart() override { Step("Start", onStart); }
    void OnUpdate(float deltaTime) override {
        updateDeltas.push_back(deltaTime);
        Step("Update", onUpdate);
    }
    void OnLateUpdate(float) override { Step("LateUpdate", onLateUpdate); }
    void OnDisable() override { Step("Disable", onDisable); }
    void OnDestroy() override { Step("Destroy", onDestroy); }

private:
    void Step(const char* step, const Hook& hook) {
        Write(step);
        if (hook) hook(*this);
    }

    Log* _log;
};

// A world whose frames are marked in the log ("Frame1", "Frame2", ...), so a log shows which frame a
// step ran in. The log outlives the world: destroying the world still runs disabling steps.
class LoggedWorld {
public:
    Log log;
    World world;

    void Frame(float deltaTime = 0.02f) {
        log.push_back("Frame" + std::to_string(world.FrameCount() + 1));
        world.Frame(deltaTime);
    }
    void Frames(int count, float deltaTime = 0.02f) {
        for (int i = 0; i < count; ++i) Frame(deltaTime);
    }
    // An object with one recorder of the same name.
    Recorder& AddRecorded(const std::string& name, Transform* parent = nullptr) {
        return world.CreateObject(name, parent).AddComponent<Recorder>(log, name);
    }
    // The log since the last call.
    Log Take() { return std::exchange(log, {}); }
};

}  // namespace Engine::Testing
