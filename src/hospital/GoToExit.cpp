/*
 * The exit is a chain of callbacks: arriving at the zone starts the payment, its completion starts
 * the walk back, and that arrival destroys the mother. OnStart must have stored the return point
 * first.
 */
#include "hospital/GoToExit.h"

#include "economy/MoneyZone.h"
#include "engine/core/World.h"
#include "hospital/AIMovement.h"
#include "hospital/Mother.h"
#include "hospital/MotherPayer.h"

void GoToExit::OnStart() { _startPosition = GetTransform().Position(); }

void GoToExit::Start(MoneyZone& moneyZone) {
    // The callback runs after the walk, so it holds a Ref it can test.
    Engine::Ref<MoneyZone> zone = &moneyZone;
    _movement->Move(moneyZone.GetTransform().Position()).OnComplete([this, zone] {
        if (zone) Pay(*zone);
    });
}

void GoToExit::Pay(MoneyZone& moneyZone) {
    _payer->Pay(moneyZone).OnPayCompleted([this] { MoveExit(); });
}

void GoToExit::MoveExit() {
    _movement->Move(_startPosition).OnComplete([this] {
        if (_mother) GetWorld().Destroy(_mother->GetGameObject());
    });
}
