#pragma once
// Stacks for the presenter and zone tests: items of a kind the test sets, and presenters built the way a
// scene builds them (settings first, creation when the build scope closes) over a real vertical pile.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "model/StackStorage.h"
#include "model/StackableTypes.h"
#include "stacks/StackHolder.h"
#include "stacks/StackPresenter.h"
#include "stacks/StackUIView.h"
#include "stacks/Stackable.h"
#include "TestStackable.h"

namespace StackTesting {

constexpr float kFrame = 0.02f;
// Long enough for any fly-in or close-up of the piles below to end.
constexpr int kSettleFrames = 150;
constexpr float kFlightDuration = 0.5f;

// A fill indicator that only records what it is asked to draw.
class RecordingIndicator final : public StackUIView {
public:
    struct Drawn {
        int count;
        int capacity;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> renders;

protected:
    void Render(int currentCount, int capacity, float) override { renders.push_back({currentCount, capacity}); }
};

inline TestStackable& MakeItem(Engine::World& world, StackableType type, const std::string& name = "item") {
    Engine::GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(Engine::Vec3{0.0f, 2.0f, 3.0f});
    auto& item = object.AddComponent<TestStackable>();
    item.type = type;
    return item;
}

template <class P>
struct TestStack {
    Engine::GameObject* object;
    StackHolder* view;
    RecordingIndicator* indicator;  // null without a fill indicator
    P* presenter;
};

struct StackSettings {
    std::string name = "stack";
    int capacity = 3;
    Cradlewick::Model::StackStorage::TypeSetList sets;
    bool withIndicator = false;
};

// A stack object with its pile and presenter. `extra` adds more to the object (a collider, ...) in the
// same build, so everything is created together when the scope closes.
template <class P = StackPresenter>
TestStack<P> MakeStack(Engine::World& world, const StackSettings& settings,
                       const std::function<void(Engine::GameObject&)>& extra = {}) {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& object = world.CreateObject(settings.name);
    Engine::Transform& container =
        world.CreateObject(settings.name + " container", &object.GetTransform()).GetTransform();
    auto& view = object.AddComponent<StackHolder>();
    view._stackContainer = &container;
    view._animationDuration = kFlightDuration;
    view._sortMoveDuration = kFlightDuration;
    RecordingIndicator* indicator = settings.withIndicator ? &object.AddComponent<RecordingIndicator>() : nullptr;
    auto& presenter = object.AddComponent<P>();
    presenter._stackView = &view;
    presenter._stackUIView = indicator;
    presenter._stackCapacity = settings.capacity;
    presenter._allTypesThatCanBeAdded = settings.sets;
    if (extra) extra(object);
    return {&object, &view, indicator, &presenter};
}

// Gives a stack object a small solid footprint, so that trigger volumes notice it.
inline void AddFootprint(Engine::GameObject& object) {
    object.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec2{0.5f, 0.5f});
}

// What a presenter reports, in order, with the items' names.
struct PresenterLog {
    std::vector<std::string> entries;
    Engine::Subscriptions subscriptions;

    void Listen(StackPresenter& presenter) {
        subscriptions += presenter.Added.Subscribe([this](Stackable* s) { entries.push_back("Added " + s->GetGameObject().Name()); });
        subscriptions += presenter.Removed.Subscribe([this](Stackable* s) { entries.push_back("Removed " + s->GetGameObject().Name()); });
        subscriptions += presenter.BecameEmpty.Subscribe([this] { entries.push_back("BecameEmpty"); });
    }
};

}  // namespace StackTesting
