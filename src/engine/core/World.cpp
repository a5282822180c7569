#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/prefs/PreferenceStore.h"
#include "model/Errors.h"

namespace Engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 17;  // ceil((1/3 s) / 0.02 s)
constexpr double kFixedStepSlack = 1e-7;

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

World::World(WorldSettings settings) : _random(settings.seed) {}

World::~World() {
    // Every step has run by the time an error comes back (see Guarded); leaving the destructor with it
    // would end the process, so it is only reported.
    try {
        Unload(true);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cradlewick: a destruction step failed while the world was destroyed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "cradlewick: a destruction step failed while the world was destroyed\n");
    }
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    created._worldIndex = _objects.size();
    _objects.push_back(std::move(object));
    _roots.push_back(&created.GetTransform());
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
    pending.swap(_pendingCreation);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* component = pending[i].Get();
        if (!component) continue;
        try {
            Activate(*component);
        } catch (...) {
            // The rest are created when the next build closes.
            _pendingCreation.insert(_pendingCreation.begin(), pending.begin() + std::ptrdiff_t(i) + 1, pending.end());
            throw;
        }
    }
}

void World::LoadScene(const std::function<void(World&)>& build) {
    {
        BuildScope scope(*this);
        build(*this);
    }
    RunPendingStarts();
}

void World::UnloadScene() { Unload(false); }

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.GetTransform().Parent())
        throw Cradlewick::Model::InvalidOperationError("only a root object can be kept across scene loads");
    object._keptAcrossLoads = true;
}

void World::Unload(bool everything) {
    const auto doomedRoots = [&] {
        std::vector<GameObject*> roots;
        roots.reserve(_roots.size());
        for (Transform* root : _roots)
            if (everything || !root->GetGameObject()._keptAcrossLoads) roots.push_back(&root->GetGameObject());
        return roots;
    };
    if (_inFrame || !_batch.empty() || _stepDepth > 0) {
        // The objects go at the end of the frame (or of the running destruction), as any destruction does.
        for (GameObject* root : doomedRoots()) Destroy(*root);
        return;
    }
    // Destruction steps may create objects at the root; they go too.
    for (std::vector<GameObject*> roots = doomedRoots(); !roots.empty(); roots = doomedRoots()) DestroyNow(roots);
    // What was queued for the objects that are gone; the kept ones keep their turn.
    const auto gone = [](const auto& ref) { return !ref; };
    std::erase_if(_destroyObjects, gone);
    std::erase_if(_destroyComponents, gone);
    std::erase_if(_pendingCreation, gone);
    std::erase_if(_pendingStart, gone);
    CompactEveryFrameLists();
    RethrowDestructionError();
}

// --- the frame -------------------------------------------------------------------------------------

void World::Frame(float deltaTime) {
    // A frame that throws: the error leaves Frame at once and the rest of the frame is skipped. The
    // preference store drops the sets of the half-done frame (AbandonFrame) instead of committing them.
    // The world stays usable for the next Frame and for UnloadScene, and nothing queued is lost:
    //  - a throwing step leaves its component in the state it was entering (a throwing OnStart still
    //    counts as started);
    //  - starts, creations and routines not reached yet keep their turn and run in the next frame;
    //    a routine that throws (in a step or in its WaitUntil condition) ends;
    //  - destructions requested in the frame happen at the end of the next frame;
    //  - a destruction step that throws does not stop the destruction: every object of the batch is
    //    still destroyed, then the first error leaves the frame.
    _inFrame = true;
    Preferences().BeginFrame();
    try {
        RunFrame(deltaTime);
    } catch (...) {
        _inFrame = false;
        Preferences().AbandonFrame();
        throw;
    }
    _inFrame = false;
    Preferences().EndFrame();
}

void World::RunFrame(float deltaTime) {
    // A frame time of no number counts as none: once in the clock it would stay there for good.
    const float unscaled = std::isnan(deltaTime) ? 0.0f : std::clamp(deltaTime, 0.0f, kMaxDeltaTime);
    _deltaTime = unscaled * _timeScale;
    _unscaledTime += unscaled;
    _time += _deltaTime;
    ++_frameCount;
    _routines.SetClock(_frameCount, _time);

    RunPendingStarts();

    _fixedAccumulator += _deltaTime;
    int steps = 0;
    while (_fixedAccumulator + kFixedStepSlack >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        for (std::size_t i = 0; i < _fixedSystems.size(); ++i) _fixedSystems[i]->FixedStep(kFixedDeltaTime);
        _fixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = std::min<double>(_fixedAccumulator, kFixedDeltaTime);
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;

    RunPendingStarts();
    RunEveryFrame(_updaters, &Component::OnUpdate, _deltaTime);
    _routines.ResumeDue();
    for (std::size_t i = 0; i < _frameSystems.size(); ++i) _frameSystems[i]->Advance(_deltaTime);
    RunEveryFrame(_lateUpdaters, &Component::OnLateUpdate, _deltaTime);
    DestroyPending();
}

void World::RunEveryFrame(std::vector<Component*>& list, void (Component::*step)(float), float deltaTime) {
    // Created components whose type overrides the step are listed (null entries are removed after the
    // destruction step); only Running ones take it. Components created during the pass have not started;
    // they join next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component && component->_state == LifecycleState::Running) (component->*step)(deltaTime);
    }
}

void World::RunFrames(int count, float deltaTime) {
    for (int i = 0; i < count; ++i) Frame(deltaTime);
}

}  // namespace Engine
