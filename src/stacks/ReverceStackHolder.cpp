#include "stacks/ReverceStackHolder.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

using Engine::Transform;
using Engine::Vec3;

void ReverceStackHolder::OnValidate() {
    _space = std::max(0.0f, _space);
    _sortAnimationDuration = std::max(0.0f, _sortAnimationDuration);
}

void ReverceStackHolder::OnEnable() { _onAdded = Added().Subscribe(this, &ReverceStackHolder::OnReverceStackAdded); }

void ReverceStackHolder::OnDisable() { _onAdded.Reset(); }

Vec3 ReverceStackHolder::CalculateAddEndPosition(Transform&, Transform&) { return Engine::Vec3s::Zero; }

// The newest item goes to the bottom: it becomes the first child and the pile is laid out again in
// sibling order, which also ends its fly-in at once.
void ReverceStackHolder::OnReverceStackAdded(Stackable* stackable) {
    Transform& item = stackable->GetTransform();
    item.SetAsFirstSibling();
    const std::vector<Transform*> bottomUp = item.Parent()->Children();
    Sort(bottomUp);
}

void ReverceStackHolder::Sort(const std::vector<Transform*>& unsortedTransforms) {
    Vec3 p{0.0f};
    for (Transform* item : unsortedTransforms) {
        Engine::Tweens::Complete(*item);
        Engine::Tweens::MoveLocal(*item, p, _sortAnimationDuration);
        p = p + Engine::Vec3s::Up * (item->LocalScale().y + _space);
    }
}
