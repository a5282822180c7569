/*
 * Ties shutdown of the shared default client to the destruction of the singleton instance.
 */
#include "level/AnalyticsSession.h"

#include "engine/analytics/Client.h"

namespace Cradlewick::Level {

void AnalyticsSession::OnInstanceDestroy() { Engine::Analytics::Client::Default().Shutdown(); }

}  // namespace Cradlewick::Level
