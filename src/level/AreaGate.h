#pragma once
// AreaGate: a solid bar in front of a hidden floor area that keeps the player out until the area is
// unlocked. It watches the area's root and switches its own object off once the root is active (bought
// now or restored at the start) and has grown to full size: while the area grows in, its walls and buy
// zones sweep over its floor, and the player is kept off it. The navigation mesh never sees it; walkers
// are not sent there.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class AreaGate : public Engine::Component {
public:
    // Scene setting: the area's root.
    Engine::Ref<Engine::GameObject> _area;

protected:
    void OnUpdate(float deltaTime) override;
};
