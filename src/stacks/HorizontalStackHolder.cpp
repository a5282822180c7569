#include "stacks/HorizontalStackHolder.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

using Engine::Transform;
using Engine::Vec3;

namespace {
// The row closes up quickly whatever the fly-in takes.
constexpr float kSortDuration = 0.2f;
}  // namespace

void HorizontalStackHolder::OnValidate() { _space = std::max(0.0f, _space); }

// The width is the item's world scale as it is, not seen from the container.
Vec3 HorizontalStackHolder::CalculateAddEndPosition(Transform& container, Transform& stackable) {
    const float n = static_cast<float>(container.ChildCount());
    const float width = stackable.LossyScale().x;
    return Engine::Vec3s::Right * n * (_space + width * 0.5f);
}

void HorizontalStackHolder::Sort(const std::vector<Transform*>& unsortedTransforms) {
    std::vector<Transform*> leftToRight = unsortedTransforms;
    std::stable_sort(leftToRight.begin(), leftToRight.end(), [](const Transform* a, const Transform* b) {
        return a->LocalPosition().x < b->LocalPosition().x;
    });

    float x = 0.0f;
    for (Transform* item : leftToRight) {
        Engine::Tweens::Complete(*item);
        Engine::Tweens::MoveLocal(*item, Vec3{x, 0.0f, 0.0f}, kSortDuration);
        x = x + _space + item->LossyScale().x * 0.5f;
    }
}
