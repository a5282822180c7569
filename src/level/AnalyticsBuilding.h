#pragma once
// The product analytics of the level: EventAnalytics on the player's balance (it initialises the
// process-wide analytics client on creation), the senders of buy-zone and upgrade purchases, and the
// play-time logger, and the AnalyticsSession kept across scene loads. Called by BuildLevel inside its
// build scope, after the buy zones and the shop. Whoever ends the run shuts the client down
// (Engine::Analytics::Client::Default().Shutdown()) before the preference store closes; the session does
// it again, harmlessly, when the world ends.
#include "engine/core/World.h"
#include "level/LevelScene.h"

namespace Cradlewick::Level {

void BuildAnalytics(Engine::World& world, LevelScene& scene);

}  // namespace Cradlewick::Level
