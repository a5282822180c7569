#pragma once
// One-shot countdown. It never reads the clock: its owner feeds it every frame's delta time.
// A completed run does not repeat by itself; an owner that wants another run starts it again,
// which may happen from inside its Completed handler.
#include "base/Event.h"
#include "model/ITimer.h"

namespace Cradlewick::Model {

class Timer final : public ITimer {
public:
    Timer() = default;

    // Begins a run of `time` seconds from 0, also while a run is going on (no Stopped then).
    void Start(float time);
    // Advances a running timer; ignored while idle.
    void Update(float tick);
    // Ends the run without completing it. Raises Stopped even when idle; Time and ElapsedTime stay.
    void Stop();

    // Full time of the current or last run.
    float Time() const { return _time; }
    // Time counted in the current or last run.
    float ElapsedTime() const { return _elapsedTime; }

    Engine::Observable<float>& Started() override { return _started; }
    Engine::Observable<>& Stopped() override { return _stopped; }
    Engine::Observable<>& Completed() override { return _completed; }
    Engine::Observable<float>& Updated() override { return _updated; }

private:
    bool _isStarted = false;
    Engine::Event<float> _started;
    Engine::Event<> _stopped;
    Engine::Event<> _completed;
    Engine::Event<float> _updated;
    float _time = 0.0f;
    float _elapsedTime = 0.0f;
};

}  // namespace Cradlewick::Model
