#pragma once
// AnalyticsSession: the analytics client's session, kept across scene loads. The debug panel's reset
// reloads the scene; the client and its background sender must not be shut down and started again by
// that, only when the game ends. One session lives per run (a reloaded scene's copy removes itself);
// when the world ends, it shuts the client down, leaving unsent events in the outbox for the next run.
#include "utilities/Singleton.h"

namespace Cradlewick::Level {

class AnalyticsSession final : public Singleton<AnalyticsSession> {
protected:
    void OnInstanceDestroy() override;
};

}  // namespace Cradlewick::Level
