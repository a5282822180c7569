#pragma once
// MotherAnimation: sets the mother's animator from her walk and the flow's poses. Every frame "Speed"
// follows the movement's normalised speed; Walk and Lay switch the "Lay" pose; KeepItem raises the
// carrying layer (1) to full weight for good. Needs an Animator on the same object.
#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Animator;
}
class AIMovement;

class MotherAnimation : public Engine::Component {
public:
    struct AnimationParams {
        static constexpr const char* Speed = "Speed";  // float
        static constexpr const char* Lay = "Lay";      // bool
    };
    static constexpr int kCarryLayer = 1;

    // Scene setting (the mother template).
    Engine::Ref<AIMovement> _movement;

    void Walk();
    void Lay();
    void KeepItem();

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Ref<Engine::Animator> _animator;
    bool _speedPut = false;
    float _putSpeed = 0.0f;
};
