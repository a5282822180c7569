/*
 * Passes the first Added of a stack on as an event of its own, after creation has checked the two
 * references that Position and OnEnable use unchecked.
 */
#include "tutorial/BabyBedTutorial.h"

#include "base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "stacks/StackPresenter.h"

Engine::Vec3 BabyBedTutorial::Position() const { return _point->Position(); }

void BabyBedTutorial::OnCreate() {
    if (!_point || !_stack)
        throw Cradlewick::Model::InvalidOperationError("baby bed tutorial \"" + GetGameObject().Name() +
                                                       "\" needs its _point and _stack");
}

// Arms once: a later enabling must not report a "first" item again.
void BabyBedTutorial::OnEnable() {
    if (_armed) return;
    _armed = true;
    _onStackAdded = _stack->Added.Subscribe(this, &BabyBedTutorial::OnStackAdded);
}

void BabyBedTutorial::OnStackAdded(Stackable*) {
    // Dropped before raising, so an item a listener adds during the raise is not reported again.
    _onStackAdded.Reset();
    InStackAdded.Raise();
}
