#pragma once
// A volume that reports stacks, switched off for a set delay after its start (so that stacks placed in
// it by the scene are not served at once).
#include "engine/core/Routine.h"
#include "stacks/StackPresenter.h"
#include "stacks/Trigger.h"

class StackPresenterTrigger : public Trigger<StackPresenter> {
public:
    // The routine that waits `delay` seconds and then switches the volume on.
    Engine::Routine EnableWithDelay(float delay);

    // Scene settings.
    float _enableDelay = 0.0f;  // seconds

protected:
    void OnStart() override;
};
