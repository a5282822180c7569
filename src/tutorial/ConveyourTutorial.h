#pragma once
// ConveyourTutorial: sits on the conveyor object its buy zone creates. It reports, once each, the first
// item landing in the conveyor's input stack, the first landing in its output stack and the first item
// taken out of the output stack, and it knows where the arrow points at the input and at the output.
//
// It arms itself on its first enabling (as soon as the conveyor exists) and never disarms: each event
// is raised at most once in the object's life, whether or not anybody listens.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Transform;
}
class Stackable;
class StackPresenter;

class ConveyourTutorial : public Engine::Component {
public:
    Engine::Transform& StartPoint() const { return *_startPoint; }
    Engine::Transform& EndPoint() const { return *_endPoint; }

    // The first item has landed in the input stack.
    Engine::Event<> InStartStackAdded;
    // The first item has landed in the output stack.
    Engine::Event<> InEndStackAdded;
    // The first item has been taken out of the output stack.
    Engine::Event<> FromEndStackRemoved;

    // Scene settings, all required (checked on creation: InvalidOperationError naming the object).
    Engine::Ref<Engine::Transform> _startPoint;
    Engine::Ref<Engine::Transform> _endPoint;
    Engine::Ref<StackPresenter> _startStack;
    Engine::Ref<StackPresenter> _endStack;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnStartAdded(Stackable* stackable);
    void OnEndAdded(Stackable* stackable);
    void OnEndRemoved(Stackable* stackable);

    bool _armed = false;
    Engine::Subscription _onStartAdded;
    Engine::Subscription _onEndAdded;
    Engine::Subscription _onEndRemoved;
};
