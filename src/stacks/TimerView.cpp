#include "stacks/TimerView.h"

#include <utility>

#include "base/Errors.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "stacks/StackInteractableZone.h"

void TimerView::OnEnable() {
    _timerCanvasGroup->SetAlpha(0.0f);
    if (LiveTimer()) {
        // Enabled again: follow the stored timer once more, or the zone's countdown would stay hidden
        // for good (the binding itself accepts only the first timer).
        Listen();
    } else if (StackInteractableZone* zone = _interactableZone.Get()) {
        Init(Engine::PartRef<Cradlewick::Model::ITimer>(*zone, zone->Timer()));
    }
}

void TimerView::OnDisable() { StopListening(); }

void TimerView::Init(Engine::Ref<Cradlewick::Model::ITimer> timer) {
    if (!timer) throw Cradlewick::Model::InvalidOperationError("a timer view needs a live timer");
    if (LiveTimer()) return;
    _timer = std::move(timer);
    Listen();
}

Cradlewick::Model::ITimer* TimerView::LiveTimer() {
    // The owner's timer went with it. The subscriptions to its events are safe to drop, they only hold
    // their event weakly.
    if (_timer.IsGone()) {
        StopListening();
        _timer.Reset();
    }
    return _timer.Get();
}

void TimerView::Listen() {
    if (!_timerSubscriptions.Empty()) return;
    Cradlewick::Model::ITimer& timer = *_timer.Get();
    _timerSubscriptions += timer.Started().Subscribe(this, &TimerView::OnTimerStart);
    _timerSubscriptions += timer.Updated().Subscribe(this, &TimerView::OnTimerUpdate);
    _timerSubscriptions += timer.Stopped().Subscribe(this, &TimerView::OnTimerStopped);
    _timerSubscriptions += timer.Completed().Subscribe(this, &TimerView::OnTimerCompleted);
}

void TimerView::StopListening() { _timerSubscriptions.Clear(); }

void TimerView::FadeTo(float alpha) {
    // A fade still running is cut off where it is, not finished.
    if (_fadeTweener.IsActive()) _fadeTweener.Kill();
    _fadeTweener = Engine::Tweens::Fade(*_timerCanvasGroup, alpha, _fadeDuration);
}

void TimerView::OnTimerStart(float fullTime) {
    FadeTo(1.0f);
    _fullTime = fullTime;
}

void TimerView::OnTimerUpdate(float ellapsedTime) {
    // A run of length 0 is done at its first tick.
    _timerImage->SetFillAmount(_fullTime > 0.0f ? ellapsedTime / _fullTime : 1.0f);
}

void TimerView::OnTimerStopped() { FadeTo(0.0f); }

void TimerView::OnTimerCompleted() {
    // A fade-in still running is left to finish: with runs shorter than the fade, the display stays up.
    if (!_fadeTweener.IsActive()) _fadeTweener = Engine::Tweens::Fade(*_timerCanvasGroup, 0.0f, _fadeDuration);
    _timerImage->SetFillAmount(0.0f);
}
