#pragma once
// WaitingInQueue: walks a queued mother to her place in the queue, where she stands until she is
// dispatched to a bed or sent one place up.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AIMovement;

class WaitingInQueue : public Engine::Component {
public:
    // Starts the walk to `place` (no action on arrival).
    void GoToPlace(const Engine::Vec3& place);

    // Template setting, required.
    Engine::Ref<AIMovement> _movement;
};
