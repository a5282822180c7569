#pragma once
// The hospital's tasks of the autoplay bot: where to stand next to move babies along (beds, the
// conveyor's input and output, the table), or nothing when the hospital has nothing for the player now.
#include <optional>
#include <string>

#include "app/game/GameState.h"
#include "engine/core/Math.h"

namespace Engine {
class World;
}

namespace Cradlewick::App {

struct BotTask {
    std::string name;
    Engine::Vec3 point{0.0f};
    float reach = 0.3f;
};

std::optional<BotTask> HospitalTask(Engine::World& world, const GameState& state);

}  // namespace Cradlewick::App
