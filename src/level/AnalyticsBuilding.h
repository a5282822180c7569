#pragma once
// The product analytics of the level: EventAnalytics on the player's balance (it initialises the
// process-wide analytics client on creation), the senders of buy-zone and upgrade purchases, and the
// play-time logger. Called by BuildLevel inside its build scope, after the buy zones and the shop. The
// client is shut down by whoever ends the run (Engine::Analytics::Client::Default().Shutdown()), before
// the preference store closes.
#include "engine/core/World.h"
#include "level/LevelScene.h"

namespace Cradlewick::Level {

void BuildAnalytics(Engine::World& world, LevelScene& scene);

}  // namespace Cradlewick::Level
