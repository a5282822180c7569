#pragma once
// PlayerAnimation: drives the player's animator: the walking speed, and the carrying layer (layer 1),
// weighted in when an item lands on the player's stack and out when the stack runs empty.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Animator;
}
class PlayerStackPresenter;
class Stackable;

class PlayerAnimation : public Engine::Component {
public:
    struct AnimationParams {
        static constexpr const char* Speed = "Speed";
    };
    static constexpr int kCarryingLayer = 1;

    // Called by PlayerMovement only: 0 standing, 1 at full deflection.
    void SetSpeed(float normalizedSpeed);

    // Scene settings.
    Engine::Ref<PlayerStackPresenter> _playerStack;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdded(Stackable* stackable);
    void OnBecameEmpty();

    Engine::Ref<Engine::Animator> _animator;
    Engine::Subscriptions _stackSubscriptions;
};
