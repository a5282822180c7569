/*
 * Passes each step of the visit on to the component that carries it out, and moves on when two of
 * them report back: the child observer ends her time in bed, the child taker starts her way out.
 * Init must have come before that last step, which dereferences the money zone.
 */
#include "hospital/MotherBehaviour.h"

#include "economy/MoneyZone.h"
#include "hospital/ChildObserver.h"
#include "hospital/ChildTaker.h"
#include "hospital/GoToExit.h"
#include "hospital/TakeFreeBed.h"
#include "hospital/WaitingInQueue.h"

void MotherBehaviour::OnEnable() {
    _subscriptions += _childObserver->AllChildsWaiting.Subscribe(this, &MotherBehaviour::OnChildsWaiting);
    _subscriptions += _childsTaker->Completed.Subscribe(this, &MotherBehaviour::OnChildsTaken);
}

void MotherBehaviour::OnDisable() { _subscriptions.Clear(); }

void MotherBehaviour::Init(MoneyZone& moneyZone) { _moneyZone = &moneyZone; }

void MotherBehaviour::Wait(const Engine::Vec3& place) { _waiting->GoToPlace(place); }

void MotherBehaviour::TakeFreeBed(MotherBedList& bedList) { _freeBedTaker->Take(bedList); }

void MotherBehaviour::OnChildsWaiting() {
    // Released before the event, so FreeBed listeners find the bed already empty.
    _freeBedTaker->Release();
    FreeBed.Raise(this);
    _childsTaker->Take(_childObserver->WaitingChilds());
}

void MotherBehaviour::OnChildsTaken() { _exitMovement->Start(*_moneyZone); }
