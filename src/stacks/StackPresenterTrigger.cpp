/*
 * Switches the volume off at start and on again once the delay has passed.
 */
#include "stacks/StackPresenterTrigger.h"

void StackPresenterTrigger::OnStart() {
    Disable();
    StartRoutine(EnableWithDelay(_enableDelay));
}

Engine::Routine StackPresenterTrigger::EnableWithDelay(float delay) {
    co_await Engine::WaitForSeconds{delay};
    Enable();
}
