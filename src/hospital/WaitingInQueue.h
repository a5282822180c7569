#pragma once
// WaitingInQueue: walks a queued mother to a random spot within 2 units of the wait point, where she
// stands until she is dispatched to a bed.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class AIMovement;

class WaitingInQueue : public Engine::Component {
public:
    // Radius of the waiting area around the wait point.
    static constexpr float kSpread = 2.0f;

    // Starts the walk (no action on arrival).
    void GoToWaitPoint(const Engine::Transform& waitPoint);

    // Template setting, required.
    Engine::Ref<AIMovement> _movement;
};
