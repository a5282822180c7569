/*
 * Each child's place in the pile follows from how many were added before it, and two tweens bring
 * it there.
 */
#include "hospital/MotherChildContainer.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

void MotherChildContainer::OnValidate() {
    _duration = std::max(_duration, 0.0f);
    _space = std::max(_space, 0.0f);
}

void MotherChildContainer::Add(Engine::Transform& addedTransform) {
    const auto index = static_cast<float>(_childs.size());
    const float height = addedTransform.LocalScale().y;  // before re-parenting changes it
    addedTransform.SetParent(&GetTransform(), true);
    // For the third child, index 2, with scale 0.5 and _space 0.1, the height is 2 * 0.6 = 1.2.
    Engine::Tweens::MoveLocal(addedTransform, Engine::Vec3{0.0f, index * (height + _space), 0.0f}, _duration);
    Engine::Tweens::RotateLocal(addedTransform, Engine::Vec3{0.0f, 0.0f, 0.0f}, _duration);
    _childs.emplace_back(&addedTransform);
}
