#include "app/game/AutoplayTasks.h"

namespace Cradlewick::App {

// The level has no mothers yet: nothing to carry.
std::optional<BotTask> HospitalTask(Engine::World&, const GameState&) { return std::nullopt; }

}  // namespace Cradlewick::App
