#pragma once
// The --dump-state JSON: the world at the end of a run. Deterministic: the same run gives the same
// bytes (keys in a fixed order, numbers in their shortest exact form).
#include <string>

#include "app/game/GameState.h"

namespace Engine {
class World;
}

namespace Cradlewick::App {

std::string DumpState(Engine::World& world, const GameState& state);

}  // namespace Cradlewick::App
