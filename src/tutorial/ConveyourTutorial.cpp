/*
 * Turns the first Added of each of two stacks, and the first Removed of the second, into one event
 * each. The three subscriptions start together but end separately, so the reports follow whatever
 * order the stacks change in.
 */
#include "tutorial/ConveyourTutorial.h"

#include "base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "stacks/StackPresenter.h"

void ConveyourTutorial::OnCreate() {
    if (!_startPoint || !_endPoint || !_startStack || !_endStack)
        throw Cradlewick::Model::InvalidOperationError("conveyour tutorial \"" + GetGameObject().Name() +
                                                       "\" needs its _startPoint, _endPoint, _startStack and _endStack");
}

// Arms once: a later enabling must not report a "first" item again.
void ConveyourTutorial::OnEnable() {
    if (_armed) return;
    _armed = true;
    _onStartAdded = _startStack->Added.Subscribe(this, &ConveyourTutorial::OnStartAdded);
    _onEndAdded = _endStack->Added.Subscribe(this, &ConveyourTutorial::OnEndAdded);
    _onEndRemoved = _endStack->Removed.Subscribe(this, &ConveyourTutorial::OnEndRemoved);
}

void ConveyourTutorial::OnStartAdded(Stackable*) {
    // Ends this subscription alone, before the raise: a listener adding to the start stack causes
    // no second report, and the end stack's reports stay armed.
    _onStartAdded.Reset();
    InStartStackAdded.Raise();
}

void ConveyourTutorial::OnEndAdded(Stackable*) {
    _onEndAdded.Reset();
    InEndStackAdded.Raise();
}

void ConveyourTutorial::OnEndRemoved(Stackable*) {
    _onEndRemoved.Reset();
    FromEndStackRemoved.Raise();
}
