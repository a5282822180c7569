#pragma once
// GoToExit: the mother's way out: to the money zone, pay there, back to where she was spawned, and her
// object (with the children she carries) is destroyed on arrival.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AIMovement;
class Mother;
class MotherPayer;
class MoneyZone;

class GoToExit : public Engine::Component {
public:
    // Walks to the money zone; Pay on arrival.
    void Start(MoneyZone& moneyZone);
    // Pays her notes into the zone; MoveExit once they are paid (always in a later frame).
    void Pay(MoneyZone& moneyZone);
    // Walks back to the start position; destroys the mother on arrival.
    void MoveExit();

    // Where she was when she started: her spawn point.
    const Engine::Vec3& StartPosition() const { return _startPosition; }

    // Template settings, required.
    Engine::Ref<Mother> _mother;
    Engine::Ref<AIMovement> _movement;
    Engine::Ref<MotherPayer> _payer;

protected:
    void OnStart() override;

private:
    Engine::Vec3 _startPosition{0.0f};
};
