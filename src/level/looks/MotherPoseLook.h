#pragma once
// MotherPoseLook: a mother's pose from her Animator's "Lay": standing in her gown, or lying under a
// blanket; her belly follows the body's blend shape 0 (100: expecting). On her model object, beside
// the Animator; the body (SkinnedMeshRenderer) is on the model's parent, the mother's root.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {
class Animator;
class Shape;
class SkinnedMeshRenderer;
}  // namespace Engine

class MotherPoseLook final : public Engine::Component {
public:
    // Scene settings: the two poses' objects and their bellies.
    Engine::Ref<Engine::GameObject> _standing;
    Engine::Ref<Engine::GameObject> _lying;
    Engine::Ref<Engine::Shape> _standingBelly;
    Engine::Ref<Engine::Shape> _lyingBelly;

protected:
    void OnCreate() override;
    void OnLateUpdate(float deltaTime) override;

private:
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::SkinnedMeshRenderer> _body;
    // What the last late update put.
    bool _shown = false;
    bool _shownLying = false;
    float _shownWeight = 0.0f;
};
