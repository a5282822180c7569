#pragma once
// TimerView: shows a countdown as an image that fills up while the time runs, inside a canvas group that
// fades in when a run starts and out when it is stopped or completes.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "model/ITimer.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine

class StackInteractableZone;

class TimerView : public Engine::Component {
public:
    // Binds the view to a timer; only the first binding counts. The timer must outlive the view's
    // last disabling (its owner sits on the same object or above it).
    void Init(Cradlewick::Model::ITimer& timer);

    // Scene settings.
    Engine::Ref<StackInteractableZone> _interactableZone;  // optional: the shop binds its view itself
    Engine::Ref<Engine::CanvasGroup> _timerCanvasGroup;
    Engine::Ref<Engine::Image> _timerImage;
    float _fadeDuration = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    void StopListening();
    void FadeTo(float alpha);

    void OnTimerStart(float fullTime);
    void OnTimerUpdate(float ellapsedTime);
    void OnTimerStopped();
    void OnTimerCompleted();

    Cradlewick::Model::ITimer* _timer = nullptr;
    float _fullTime = 0.0f;
    Engine::Tween _fadeTweener;
    Engine::Subscriptions _timerSubscriptions;
};
