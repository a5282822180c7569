#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace Engine {

void Component::OnUpdate(float) { _wantsUpdate = false; }

void Component::OnLateUpdate(float) { _wantsLateUpdate = false; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_created || !_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        if (_enableDelivered) return;
        _enableDelivered = true;
        OnEnable();
        GetWorld().QueueStart(*this);
    } else if (_enableDelivered) {
        _enableDelivered = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy() || _destroyed) return {};
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAllOf(this); }

void Component::TrackRoutine(const std::shared_ptr<RoutineState>& state) {
    if (_routines.size() >= _routinesPruneAt) {
        std::erase_if(_routines, [](const std::weak_ptr<RoutineState>& w) {
            auto s = w.lock();
            return !s || s->ended;
        });
        _routinesPruneAt = std::max<std::size_t>(8, _routines.size() * 2);
    }
    _routines.push_back(state);
}

}  // namespace Engine
