#include "stacks/StackInteractableZone.h"

#include <algorithm>
#include <limits>

#include "stacks/StackInteractableZoneView.h"

void StackInteractableZone::OnValidate() {
    _interactionTime = std::clamp(_interactionTime, 0.0f, std::numeric_limits<float>::max());
}

void StackInteractableZone::OnEnable() {
    _subscriptions += _trigger->Enter.Subscribe(this, &StackInteractableZone::OnEnter);
    _subscriptions += _trigger->Exit.Subscribe(this, &StackInteractableZone::OnExit);
    _subscriptions += _timer.Completed().Subscribe(this, &StackInteractableZone::OnTimeOver);
    Enabled();
}

void StackInteractableZone::OnDisable() {
    // The served stack, the timer and a waiting routine carry on as they are.
    _subscriptions.Clear();
}

void StackInteractableZone::OnUpdate(float deltaTime) {
    if (ServedStackDestroyed()) Release();
    _timer.Update(deltaTime);
}

bool StackInteractableZone::ServedStackDestroyed() const {
    // The handle keeps its target's identity after the target is gone.
    return _enteredStack.Raw() != nullptr && !_enteredStack;
}

void StackInteractableZone::OnEnter(StackPresenter* enteredStack) {
    if (ServedStackDestroyed()) Release();
    // One stack at a time; another one is not queued.
    if (_enteredStack) return;
    if (_view) _view->Enter();
    _enteredStack = enteredStack;
    StartCountdownOrWait();
}

void StackInteractableZone::OnTimeOver() {
    StackPresenter* served = _enteredStack.Get();
    if (!served) return;  // destroyed within the frame; the next update lets it go
    InteractAction(*served);
    StartCountdownOrWait();
}

void StackInteractableZone::StartCountdownOrWait() {
    if (CanInteract(*_enteredStack))
        _timer.Start(InteracionTime());
    else
        _waitRoutine = StartRoutine(WaitUntilCanInteract());
}

Engine::Routine StackInteractableZone::WaitUntilCanInteract() {
    // A stack destroyed while it waits ends the wait; the next update lets it go.
    co_await Engine::WaitUntil{[this] {
        StackPresenter* served = _enteredStack.Get();
        return !served || CanInteract(*served);
    }};
    if (_enteredStack) _timer.Start(InteracionTime());
}

void StackInteractableZone::OnExit(StackPresenter* otherStack) {
    if (otherStack != _enteredStack) return;
    Release();
}

void StackInteractableZone::Release() {
    _waitRoutine.Stop();
    if (_view) _view->Exit();
    _timer.Stop();
    _enteredStack.Reset();
}
