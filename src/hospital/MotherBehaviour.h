#pragma once
// MotherBehaviour: runs one mother's visit by handing her from step to step: queue (Wait), walk to a bed
// (TakeFreeBed), and, once all the children she has borne wait at child tables, out of bed (FreeBed is
// raised then), collecting them, and off to pay and leave.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class ChildObserver;
class ChildTaker;
class GoToExit;
class MoneyZone;
class MotherBedList;
class TakeFreeBed;
class WaitingInQueue;

class MotherBehaviour : public Engine::Component {
public:
    // The money zone she pays into (the spawner's), before she is queued.
    void Init(MoneyZone& moneyZone);
    // Walks to her place in the queue.
    void Wait(const Engine::Vec3& place);
    void TakeFreeBed(MotherBedList& bedList);

    // She has left her bed (the bed is free again).
    Engine::Event<MotherBehaviour*> FreeBed;

    // Template settings, required.
    Engine::Ref<WaitingInQueue> _waiting;
    Engine::Ref<::TakeFreeBed> _freeBedTaker;
    Engine::Ref<ChildObserver> _childObserver;
    Engine::Ref<ChildTaker> _childsTaker;
    Engine::Ref<GoToExit> _exitMovement;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChildsWaiting();
    void OnChildsTaken();

    Engine::Ref<MoneyZone> _moneyZone;
    Engine::Subscriptions _subscriptions;
};
