#include "model/Timer.h"

namespace Cradlewick::Model {

void Timer::Start(float time) {
    _time = time;
    _elapsedTime = 0.0f;
    _isStarted = true;
    _started.Raise(time);
}

void Timer::Update(float tick) {
    if (!_isStarted) return;
    _elapsedTime += tick;
    _updated.Raise(_elapsedTime);
    // Read after Updated, so a handler that restarted the run is judged by the new run's times.
    if (_elapsedTime >= _time) {
        _isStarted = false;
        _completed.Raise();
    }
}

void Timer::Stop() {
    _isStarted = false;
    _stopped.Raise();
}

}  // namespace Cradlewick::Model
