/*
 * Shows the count text through a canvas group whose alpha follows the trigger: entering fades it
 * in at once, leaving starts a routine that fades it out later.
 */
#include "economy/StackCapacityView.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void StackCapacityView::Render(int currentCount, int capacity, float) {
    _capacityText->SetText(std::to_string(currentCount) + "/" + std::to_string(capacity));
}

void StackCapacityView::Enable() {
    _canvasGroup->SetAlpha(0.0f);
    _triggerSubscriptions += _trigger->Enter.Subscribe(this, &StackCapacityView::OnEnter);
    _triggerSubscriptions += _trigger->Exit.Subscribe(this, &StackCapacityView::OnExit);
}

void StackCapacityView::Disable() { _triggerSubscriptions.Clear(); }

void StackCapacityView::OnEnter(MoneyHolder*) {
    // Without this, a hide left from the last exit would fade the text out with the player still
    // here.
    _waitBeforeRoutine.Stop();
    FadeTo(1.0f);
}

void StackCapacityView::OnExit(MoneyHolder*) {
    _waitBeforeRoutine = StartRoutine(WaitBeforeDo(kHideDelay, [this] { FadeTo(0.0f); }));
}

// A fade still running ends at once (its end value and callbacks), so a new fade starts from there.
void StackCapacityView::FadeTo(float alpha) {
    Engine::Tweens::Complete(*_canvasGroup);
    // On a return within the 1.5 s wait alpha is still 1, so no tween starts.
    if (_canvasGroup->Alpha() != alpha) Engine::Tweens::Fade(*_canvasGroup, alpha, kFadeDuration);
}

// `action` is taken by value so that the coroutine keeps its own copy across the wait.
Engine::Routine StackCapacityView::WaitBeforeDo(float duration, std::function<void()> action) {
    co_await Engine::WaitForSeconds{duration};
    if (action) action();
}
