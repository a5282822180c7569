#pragma once
// TimerView: shows a countdown as an image that fills up while the time runs, inside a canvas group that
// fades in when a run starts and out when it is stopped or completes.
#include "base/Ref.h"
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
    // Binds the view to a timer that some object holds (`Engine::PartRef(owner, timer)`); only the first
    // binding counts while its owner lives. The owner may sit on any object: once it is destroyed the
    // view lets go of the timer without touching it, and stays hidden until bound again.
    void Init(Engine::Ref<Cradlewick::Model::ITimer> timer);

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

    // The bound timer, or null when there is none or its owner is gone (then the binding is dropped).
    Cradlewick::Model::ITimer* LiveTimer();

    Engine::Ref<Cradlewick::Model::ITimer> _timer;
    float _fullTime = 0.0f;
    Engine::Tween _fadeTweener;
    Engine::Subscriptions _timerSubscriptions;
};
