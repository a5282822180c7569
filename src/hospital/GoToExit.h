#pragma once
// GoToExit: the mother's way out: to the money zone, pay there, back to where she was spawned, and her
// object (with the children she carries) is destroyed on arrival. She pays standing just outside the
// zone's footprint (its box collider, if it has one), on the side she comes from, so her notes go over
// its edge and she never stands in the pile.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AIMovement;
class Mother;
class MotherPayer;
class MoneyZone;

class GoToExit : public Engine::Component {
public:
    // Walks to the money zone's edge; Pay on arrival.
    void Start(MoneyZone& moneyZone);
    // Where a mother of `radius` coming from `from` stands to pay into `moneyZone`: outside the middle
    // of the zone's side that faces her (a zone without a box: its centre).
    static Engine::Vec3 PaySpot(const MoneyZone& moneyZone, const Engine::Vec3& from, float radius);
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
