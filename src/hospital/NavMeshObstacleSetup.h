#pragma once
// NavMeshObstacleSetup: keeps the NavObstacle on the same object switched off until EnableDelay seconds
// after the object starts, then switches it on (so a freshly placed object does not cut the mesh under
// agents at once). An object destroyed or deactivated before then never switches its obstacle on.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class NavObstacle;
}

class NavMeshObstacleSetup : public Engine::Component {
public:
    static constexpr float EnableDelay = 2.0f;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Routine EnableAfterDelay();

    Engine::Ref<Engine::NavObstacle> _obstacle;
};
