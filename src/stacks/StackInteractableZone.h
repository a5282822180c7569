#pragma once
// StackInteractableZone: a floor zone where items change hands, one per countdown. While a stack stands
// in the zone, the countdown runs and each completion performs one transfer; the countdown then starts
// again, or waits until a transfer becomes possible, for as long as the stack stays. Only one stack is
// served at a time. A served stack that is destroyed leaves without a trigger report; the zone lets it go
// at its next update (or when another stack enters) as if it had walked out. Concrete zones say whether a
// transfer is possible now and what it does.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "model/ITimer.h"
#include "model/Timer.h"
#include "stacks/StackPresenter.h"
#include "stacks/Trigger.h"

class StackInteractableZoneView;

class StackInteractableZone : public Engine::Component {
public:
    // The zone's countdown, for its timer view.
    Cradlewick::Model::ITimer& Timer() { return _timer; }

    void OnValidate() override;

    // Scene settings.
    float _interactionTime = 0.0f;  // seconds per transfer, 0 or above
    Engine::Ref<Trigger<StackPresenter>> _trigger;
    Engine::Ref<StackInteractableZoneView> _view;  // optional

protected:
    // Countdown length of one transfer, read each time a countdown starts.
    virtual float InteracionTime() const { return _interactionTime; }
    // Performs one transfer with the served stack.
    virtual void InteractAction(StackPresenter& enteredStack) = 0;
    // Whether a transfer is possible now.
    virtual bool CanInteract(StackPresenter& enteredStack) = 0;
    // Runs at the end of every enabling.
    virtual void Enabled() {}

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;

private:
    void OnEnter(StackPresenter* enteredStack);
    void OnExit(StackPresenter* otherStack);
    void OnTimeOver();
    // Serves the stack now if a transfer is possible, otherwise as soon as one is. The stack is alive.
    void StartCountdownOrWait();
    // Ends serving the stack: no wait, no countdown, the marking shrinks back.
    void Release();
    bool ServedStackDestroyed() const;
    Engine::Routine WaitUntilCanInteract();

    Cradlewick::Model::Timer _timer;
    Engine::Ref<StackPresenter> _enteredStack;
    Engine::RoutineHandle _waitRoutine;
    Engine::Subscriptions _subscriptions;
};
