#pragma once
// BabyBedTutorial: sits on the baby-bed object its buy zone creates. It reports, once, the first item
// landing in the baby bed's stack, and it knows where the arrow points at the baby bed.
//
// It arms itself on its first enabling and never disarms: the event is raised at most once in the
// object's life, whether or not anybody listens.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class Transform;
}
class Stackable;
class StackPresenter;

class BabyBedTutorial : public Engine::Component {
public:
    // The world position of _point.
    Engine::Vec3 Position() const;

    // The first item has landed in the baby bed's stack.
    Engine::Event<> InStackAdded;

    // Scene settings, both required (checked on creation: InvalidOperationError naming the object).
    Engine::Ref<Engine::Transform> _point;
    Engine::Ref<StackPresenter> _stack;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnStackAdded(Stackable* stackable);

    bool _armed = false;
    Engine::Subscription _onStackAdded;
};
