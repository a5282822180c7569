#pragma once
// The sandbox: a small furnished ward to look at and walk in until the hospital level exists. Two tiled
// floor areas, walls with a coloured base, beds (one with a mother lying in it), a baby bed, a running
// belt, piles of notes, a buy zone with its cost, plants, and the player walked by the joystick under a
// gameplay camera that follows from behind and above.
//
// LoadSandboxScene builds it into an empty world; the world owns every object. The returned handles
// refer into that world and are valid while it lives; `hud` feeds the HUD's labels and must not outlive
// the world.
#include <memory>

#include "engine/core/Math.h"
#include "render/hud/HudModel.h"

namespace Engine {
class World;
class InputSource;
class Joystick;
class CameraBrain;
class Transform;
}  // namespace Engine

namespace Cradlewick::App {

struct SandboxSettings {
    // Extra rows of beds, crowds and note piles in the second area, for the renderer's benchmark.
    int busyRows = 0;
    Engine::Vec3 playerStart{0.0f, 0.0f, 1.0f};
    float joystickRadius = 90.0f;  // pixels on a 540 px wide screen
};

struct SandboxScene {
    Engine::InputSource* input = nullptr;
    Engine::Joystick* joystick = nullptr;
    Engine::CameraBrain* brain = nullptr;
    Engine::Transform* player = nullptr;
    std::unique_ptr<Render::HudModel> hud;
};

SandboxScene LoadSandboxScene(Engine::World& world, const SandboxSettings& settings = {});

// The gameplay camera's place relative to the player: 52 degrees down from behind, about 14 units
// across at the player's depth in a portrait window, aimed a little ahead so the player stands below
// the centre.
struct GameplayCameraRig {
    static constexpr float kPitchDegrees = 52.0f;
    static constexpr float kFieldOfView = 50.0f;
    static constexpr float kDistance = 27.0f;
    static constexpr float kLookAhead = 3.0f;
    static Engine::Vec3 Offset();
};

}  // namespace Cradlewick::App
