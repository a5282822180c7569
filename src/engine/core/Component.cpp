/*
 * Links a component to its world: a changed enabled setting is passed to Refresh, and routines run
 * in the world's scheduler while the component tracks them through weak references.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GetWorld().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy() || _destroyRequested || _gameObject->InDestructionBatch() ||
        _state >= LifecycleState::Destroying)
        return {};
    World& world = GetWorld();
    World::StepScope step(world);  // its first step runs now
    return world.Routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAllOf(this); }

void Component::TrackRoutine(const std::shared_ptr<RoutineState>& state) {
    // Ended routines are dropped only when the list reaches the threshold, which then becomes
    // twice the survivors, at least 8: with 10 left, the next pruning waits for 20.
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
