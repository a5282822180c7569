#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/prefs/PreferenceStore.h"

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

World::~World() { UnloadScene(); }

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
    if (object._destroying) return;
    object._destroying = true;
    _destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroyed) return;
    component._destroyed = true;
    _destroyComponents.emplace_back(&component);
}

void World::RemoveFixedStepSystem(FixedStepSystem& system) { EraseValue(_fixedSystems, &system); }

void World::RemoveFrameSystem(FrameSystem& system) { EraseValue(_frameSystems, &system); }

// --- building -------------------------------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
    if (_buildDepth > 0) {
        _pendingCreation.emplace_back(&component);
    } else if (component._gameObject->ActiveInHierarchy()) {
        Activate(component);
    }
}

void World::EndBuild() {
    if (--_buildDepth > 0) return;
    std::vector<Ref<Component>> pending;
    pending.swap(_pendingCreation);
    for (const Ref<Component>& ref : pending) {
        Component* component = ref.Get();
        if (component && !component->_created && component->_gameObject->ActiveInHierarchy()) Activate(*component);
    }
}

void World::LoadScene(const std::function<void(World&)>& build) {
    {
        BuildScope scope(*this);
        build(*this);
    }
    RunPendingStarts();
}

void World::UnloadScene() {
    if (_inFrame) {
        // Inside a frame the objects go at its end, as any destruction does.
        for (Transform* root : std::vector<Transform*>(_roots)) Destroy(root->GetGameObject());
        return;
    }
    while (!_roots.empty()) {
        std::vector<GameObject*> roots;
        for (Transform* root : _roots) roots.push_back(&root->GetGameObject());
        DestroyNow(roots);
    }
    _destroyObjects.clear();
    _destroyComponents.clear();
    _pendingCreation.clear();
    _pendingStart.clear();
    std::erase(_updaters, nullptr);
    std::erase(_lateUpdaters, nullptr);
}

// --- lifecycle --------------------------------------------------------------------------------------

void World::Activate(Component& component) {
    if (component._destroyed) return;
    if (!component._created) {
        component._created = true;
        component._updateSlot = _updaters.size();
        _updaters.push_back(&component);
        component._lateUpdateSlot = _lateUpdaters.size();
        _lateUpdaters.push_back(&component);
        component.OnCreate();
    }
    if (component._enabled && component._gameObject->ActiveInHierarchy() && !component._enableDelivered) {
        component._enableDelivered = true;
        component.OnEnable();
        QueueStart(component);
    }
}

void World::Deactivate(Component& component) {
    if (!component._created) return;
    _routines.StopAllOf(&component);
    if (component._enableDelivered) {
        component._enableDelivered = false;
        component.OnDisable();
    }
}

void World::QueueStart(Component& component) {
    if (component._started || component._startPending) return;
    component._startPending = true;
    _pendingStart.emplace_back(&component);
}

void World::RunPendingStarts() {
    while (!_pendingStart.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(_pendingStart);
        for (const Ref<Component>& ref : batch) {
            Component* component = ref.Get();
            if (!component) continue;
            component->_startPending = false;
            // One disabled before its start gets it when it is enabled again.
            if (component->_started || !component->IsActiveAndEnabled()) continue;
            component->_started = true;
            component->OnStart();
        }
    }
}

void World::RunUpdates(float deltaTime) {
    RunEveryFrame(_updaters, &Component::OnUpdate, &Component::_wantsUpdate, &Component::_updateSlot, deltaTime);
}

void World::RunLateUpdates(float deltaTime) {
    RunEveryFrame(_lateUpdaters, &Component::OnLateUpdate, &Component::_wantsLateUpdate, &Component::_lateUpdateSlot,
                  deltaTime);
}

void World::RunEveryFrame(std::vector<Component*>& list, void (Component::*step)(float), bool Component::*wants,
                          std::size_t Component::*slot, float deltaTime) {
    // Components created during the pass have not started; they join next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->_started || !component->IsActiveAndEnabled()) continue;
        (component->*step)(deltaTime);
        // The base step clears the flag: a component that does not override it leaves the list.
        if (!(component->*wants) && list[i] == component) {
            list[i] = nullptr;
            component->*slot = Component::kNoSlot;
        }
    }
}

// --- the frame -------------------------------------------------------------------------------------

void World::Frame(float deltaTime) {
    struct FrameGuard {
        World& world;
        explicit FrameGuard(World& w) : world(w) {
            world._inFrame = true;
            Preferences().BeginFrame();
        }
        ~FrameGuard() {
            world._inFrame = false;
            Preferences().EndFrame();
        }
    } guard(*this);

    const float unscaled = std::clamp(deltaTime, 0.0f, kMaxDeltaTime);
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
    RunUpdates(_deltaTime);
    _routines.ResumeDue();
    for (std::size_t i = 0; i < _frameSystems.size(); ++i) _frameSystems[i]->Advance(_deltaTime);
    RunLateUpdates(_deltaTime);
    DestroyPending();
}

void World::RunFrames(int count, float deltaTime) {
    for (int i = 0; i < count; ++i) Frame(deltaTime);
}

// --- destruction -----------------------------------------------------------------------------------

void World::DestroyPending() {
    // Destruction steps may destroy more; keep going until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> requested;
        requested.swap(_destroyObjects);
        std::vector<GameObject*> objects;
        for (const Ref<GameObject>& ref : requested)
            if (GameObject* o = ref.Get()) objects.push_back(o);
        if (!objects.empty()) DestroyNow(objects);
    }
    auto compact = [](std::vector<Component*>& list, std::size_t Component::*slot) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
    };
    compact(_updaters, &Component::_updateSlot);
    compact(_lateUpdaters, &Component::_lateUpdateSlot);
}

void World::ForgetComponent(Component& component) {
    if (component._updateSlot != Component::kNoSlot) _updaters[component._updateSlot] = nullptr;
    if (component._lateUpdateSlot != Component::kNoSlot) _lateUpdaters[component._lateUpdateSlot] = nullptr;
    component._updateSlot = component._lateUpdateSlot = Component::kNoSlot;
}

void World::DestroyComponentNow(Component& component) {
    component._destroyed = true;
    if (component._gameObject->ActiveInHierarchy()) Deactivate(component);
    _routines.StopAllOf(&component);
    if (component._created) component.OnDestroy();
    ForgetComponent(component);
    auto& list = component._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(const std::vector<GameObject*>& objects) {
    // The whole batch is disabled before anything is destroyed, and destroyed before anything is freed:
    // a component unsubscribing in OnDisable from a neighbour that goes in the same batch finds it whole.
    // Pre-order: parents before their children.
    std::vector<GameObject*> doomed;
    std::unordered_set<const GameObject*> included;
    for (GameObject* root : objects) {
        if (!included.insert(root).second) continue;
        const std::size_t first = doomed.size();
        doomed.push_back(root);
        for (std::size_t i = first; i < doomed.size(); ++i)
            for (Transform* child : doomed[i]->GetTransform().Children())
                if (included.insert(&child->GetGameObject()).second) doomed.push_back(&child->GetGameObject());
    }

    for (GameObject* o : doomed) {
        o->_destroying = true;
        for (auto& c : o->_components) c->_destroyed = true;
    }
    for (GameObject* o : doomed) {
        if (!o->ActiveInHierarchy()) continue;
        for (std::size_t i = 0; i < o->_components.size(); ++i) Deactivate(*o->_components[i]);
    }
    for (GameObject* o : doomed) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            _routines.StopAllOf(&c);
            if (c._created) c.OnDestroy();
            ForgetComponent(c);
        }
    }
    for (GameObject* o : doomed) {
        const Transform* parent = o->GetTransform().Parent();
        if (!parent || !included.count(&parent->GetGameObject())) o->GetTransform().Detach();
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) RemoveObject(**it);
}

void World::RemoveObject(GameObject& object) {
    if (object.GetTransform().Parent() == nullptr) EraseValue(_roots, &object.GetTransform());
    const std::size_t index = object._worldIndex;
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();
    owned.reset();
}

}  // namespace Engine
