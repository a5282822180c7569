#include "stacks/TimerView.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "stacks/StackInteractableZone.h"

void TimerView::OnEnable() {
    _timerCanvasGroup->SetAlpha(0.0f);
    if (_timer) {
        // Enabled again: follow the stored timer once more, or the zone's countdown would stay hidden
        // for good (the binding itself accepts only the first timer).
        Listen();
    } else if (_interactableZone) {
        Init(_interactableZone->Timer());
    }
}

void TimerView::OnDisable() { StopListening(); }

void TimerView::Init(Cradlewick::Model::ITimer& timer) {
    if (_timer) return;
    _timer = &timer;
    Listen();
}

void TimerView::Listen() {
    if (!_timerSubscriptions.Empty()) return;
    _timerSubscriptions += _timer->Started().Subscribe(this, &TimerView::OnTimerStart);
    _timerSubscriptions += _timer->Updated().Subscribe(this, &TimerView::OnTimerUpdate);
    _timerSubscriptions += _timer->Stopped().Subscribe(this, &TimerView::OnTimerStopped);
    _timerSubscriptions += _timer->Completed().Subscribe(this, &TimerView::OnTimerCompleted);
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
