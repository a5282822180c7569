/*
 * Switches a mother between two pose objects by an animator flag and drives her belly from a blend
 * shape weight. Both sources are looked up once at creation, then polled each late update, which
 * writes only when a value has changed.
 */
#include "level/looks/MotherPoseLook.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/Shape.h"
#include "engine/scene/SkinnedMeshRenderer.h"

namespace {

// Read every frame.
const Engine::AnimatorParameter kLay{"Lay"};

}  // namespace

void MotherPoseLook::OnCreate() {
    _animator = GetComponent<Engine::Animator>();
    if (Engine::Transform* root = GetTransform().Parent())
        _body = root->GetGameObject().GetComponent<Engine::SkinnedMeshRenderer>();
}

void MotherPoseLook::OnLateUpdate(float) {
    const bool lying = _animator && _animator->GetBool(kLay);
    const float weight = _body ? std::clamp(_body->GetBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f) : 0.0f;
    // Most frames change neither: the pose stays as it was put.
    if (_shown && lying == _shownLying && weight == _shownWeight) return;
    _shown = true;
    _shownLying = lying;
    _shownWeight = weight;
    // Standing is the inverse of lying, so equal values mean it needs switching.
    if (_standing && _standing->ActiveSelf() == lying) _standing->SetActive(!lying);
    if (_lying && _lying->ActiveSelf() != lying) _lying->SetActive(lying);
    if (Engine::Shape* belly = (lying ? _lyingBelly : _standingBelly).Get()) belly->_visible = weight > 0.05f;
    // Weight 0.5 gives a scale of 0.8, so 0.336 by 0.368 by 0.288.
    if (Engine::Shape* belly = _standingBelly.Get()) belly->_size = Engine::Vec3{0.42f, 0.46f, 0.36f} * (0.6f + 0.4f * weight);
}
