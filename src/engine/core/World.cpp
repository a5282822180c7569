/*
 * Drives a world's frame and keeps its lists of objects, services and queued work. Destruction is
 * only queued when asked for, as is creation inside a build scope. The queues drain at set points:
 * creation when the outermost scope closes, starts before the fixed steps and again before the
 * updates, destruction at the end of a frame or after a host call. Each walk collects its errors
 * in a StepErrors and rethrows after the rest of its work, so a caller can get an exception
 * although the world has already advanced.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/Errors.h"
#include "base/PreferenceStore.h"
#include "engine/core/Component.h"
#include "base/Log.h"

namespace Engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 17;  // ceil((1/3 s) / 0.02 s)
// Lets a step run when rounding leaves the accumulator just short: 0.01999995 still counts as
// 0.02. The tiny negative rest is set back to 0 after the loop.
constexpr double kFixedStepSlack = 1e-7;

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

World::World(WorldSettings settings) : _random(settings.seed) {}

World::~World() {
    // Every step has run by the time an error comes back (StepErrors.h); leaving the destructor with it
    // would end the process, so it is only reported.
    try {
        DestroyEverything();
    } catch (const std::exception& error) {
        LogFormat(LogLevel::Error, "a destruction step failed while the world was destroyed: %s", error.what());
    } catch (...) {
        Log(LogLevel::Error, "a destruction step failed while the world was destroyed");
    }
    DestroyServices();
}

// --- services --------------------------------------------------------------------------------------

std::size_t World::NextServiceTypeId() {
    // Ids are shared by all worlds, so a world's slot table can hold nulls for types only another
    // world uses. Atomic because two types may get their ids on different threads at once.
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Owns `service` from the call on, so a failed allocation destroys it before the error leaves. The
// slot is filled last, when nothing can throw any more; until then lookups find null. Id 3 in a
// table of one slot grows it to four, with 1 and 2 left null.
void World::AdoptService(std::size_t id, void* service, void (*destroy)(void*)) {
    try {
        if (id >= _serviceSlots.size()) _serviceSlots.resize(id + 1, nullptr);
        _services.push_back({id, service, destroy});
    } catch (...) {
        destroy(service);
        throw;
    }
    _serviceSlots[id] = service;
}

void World::DestroyServices() {
    while (!_services.empty()) {
        const OwnedService last = _services.back();
        // Unlisted and its slot emptied before its destructor runs: a lookup from there finds null
        // instead of a half-destroyed object, and a service made meanwhile is taken by the next
        // turn of the loop.
        _services.pop_back();
        _serviceSlots[last.id] = nullptr;
        last.destroy(last.service);
    }
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    created._worldIndex = _objects.size();
    _objects.push_back(std::move(object));
    _roots.push_back(&created.GetTransform());
    // With false the local placement stays at its defaults, so the new child starts at its
    // parent's origin.
    if (parent) created.GetTransform().SetParent(parent, false);
    return created;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& object : _objects)
        if (object->Name() == name && !object->IsDestroying()) return object.get();
    return nullptr;
}

void World::Destroy(GameObject& object) {
    if (object.IsDestroying()) return;
    object._destruction = GameObject::Destruction::Requested;
    _destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    // The comparison relies on the order of LifecycleState: Destroying and whatever follows it
    // count as already on the way out.
    if (component._destroyRequested || component._state >= LifecycleState::Destroying) return;
    component._destroyRequested = true;
    _destroyComponents.emplace_back(&component);
}

void World::RemoveFixedStepSystem(FixedStepSystem& system) { EraseValue(_fixedSystems, &system); }

void World::RemoveFrameSystem(FrameSystem& system) { EraseValue(_frameSystems, &system); }

// --- building -------------------------------------------------------------------------------------

void World::EndBuild() {
    if (--_buildDepth > 0) return;
    std::vector<Ref<Component>> pending;
    // Taken out of the member first, since a creation step may open and close a build scope of its
    // own, which would change the list under this loop.
    pending.swap(_pendingCreation);
    StepErrors errors;
    for (const Ref<Component>& ref : pending)
        if (Component* component = ref.Get()) errors.Walk([&] { Activate(*component); });
    errors.Rethrow();
}

void World::LoadScene(const std::function<void(World&)>& build) {
    {
        BuildScope scope(*this);
        build(*this);
    }
    RunPendingStarts();
}

void World::UnloadScene() {
    // Destroy only queues, so _roots does not change during the loop.
    for (Transform* root : _roots)
        if (!root->GetGameObject()._keptAcrossLoads) Destroy(root->GetGameObject());
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.GetTransform().Parent())
        throw Cradlewick::Model::InvalidOperationError("only a root object can be kept across scene loads");
    object._keptAcrossLoads = true;
}

void World::DestroyEverything() {
    StepErrors errors;
    // Destruction steps may create objects at the root; they go too.
    while (!_roots.empty()) {
        // Works on a copy because the destruction takes the roots out of _roots.
        std::vector<GameObject*> roots;
        roots.reserve(_roots.size());
        for (Transform* root : _roots) roots.push_back(&root->GetGameObject());
        errors.Walk([&] { DestroyNow(roots); });
    }
    _destroyObjects.clear();
    _destroyComponents.clear();
    _pendingCreation.clear();
    _pendingStart.clear();
    CompactEveryFrameLists();
    errors.Rethrow();
}

// --- the frame -------------------------------------------------------------------------------------

void World::Frame(float deltaTime) {
    // Every slot runs whatever a step throws (see the header); the world stays usable for the next frame.
    _inFrame = true;
    Preferences().BeginFrame();
    StepErrors errors;
    errors.Walk([&] { RunFrame(deltaTime, errors); });
    _inFrame = false;
    Preferences().EndFrame();
    errors.Rethrow();
}

void World::RunBetweenFrames(const std::function<void()>& hostCall) {
    if (_inFrame || _stepDepth > 0 || !_batch.empty())
        throw Cradlewick::Model::InvalidOperationError("input is delivered between frames, outside every step");
    Preferences().BeginFrame();
    StepErrors errors;
    if (hostCall) {
        // Covers the host call alone, so a nested RunBetweenFrames is refused; the destruction
        // below runs even if the call threw.
        StepScope step(*this);
        errors.Step(hostCall);
    }
    errors.Walk([&] { DestroyPending(); });
    Preferences().EndFrame();
    errors.Rethrow();
}

void World::RunFrame(float deltaTime, StepErrors& errors) {
    // A frame time of no number counts as none: once in the clock it would stay there for good.
    const float unscaled = std::isnan(deltaTime) ? 0.0f : std::clamp(deltaTime, 0.0f, kMaxDeltaTime);
    _deltaTime = unscaled * _timeScale;
    _unscaledTime += unscaled;
    _time += _deltaTime;
    ++_frameCount;
    _routines.SetClock(_frameCount, _time);

    errors.Walk([&] { RunPendingStarts(); });

    _fixedAccumulator += _deltaTime;
    int steps = 0;
    while (_fixedAccumulator + kFixedStepSlack >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        // Indexed, with the size read again each turn, so a system added during the pass is
        // reached without an invalid iterator.
        for (std::size_t i = 0; i < _fixedSystems.size(); ++i)
            errors.Walk([&] { _fixedSystems[i]->FixedStep(kFixedDeltaTime); });
        // The rest carries over: frames of 0.05 s run 2 steps and leave 0.01, then 3 steps and
        // leave about 0.
        _fixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    // Drops the backlog when the step limit was hit, so a slow frame does not burden the following
    // ones. At time scale 3 a frame of 1/3 s adds 1 s; 17 steps use 0.34 and the remaining 0.66 is
    // cut to 0.02.
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = std::min<double>(_fixedAccumulator, kFixedDeltaTime);
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;

    // Components enabled by the fixed steps start here, in time for this frame's updates.
    errors.Walk([&] { RunPendingStarts(); });
    errors.Walk([&] { RunEveryFrame<false>(_updaters, _deltaTime); });
    errors.Walk([&] { _routines.ResumeDue(); });
    for (std::size_t i = 0; i < _frameSystems.size(); ++i) errors.Walk([&] { _frameSystems[i]->Advance(_deltaTime); });
    errors.Walk([&] { RunEveryFrame<true>(_lateUpdaters, _deltaTime); });
    errors.Walk([&] { DestroyPending(); });
}

template <bool kLate>
void World::RunEveryFrame(std::vector<Component*>& list, float deltaTime) {
    // Created components whose type overrides the step are listed (null entries are removed after the
    // destruction step); only Running ones take it. Components created during the pass have not started;
    // they join next frame.
    StepErrors errors;
    // The count is fixed before the pass, and entries are read by index because a step that
    // creates components may reallocate the list.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || component->_state != LifecycleState::Running) continue;
        errors.Step([&] {
            if constexpr (kLate)
                component->OnLateUpdate(deltaTime);
            else
                component->OnUpdate(deltaTime);
        });
    }
    errors.Rethrow();
}

void World::RunFrames(int count, float deltaTime) {
    // An error leaving Frame ends the loop, so the remaining frames do not run.
    for (int i = 0; i < count; ++i) Frame(deltaTime);
}

}  // namespace Engine
