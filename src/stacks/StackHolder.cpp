#include "stacks/StackHolder.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "stacks/ConvertedScale.h"

using Engine::Transform;
using Engine::Vec3;

Vec3 StackHolder::CalculateAddEndPosition(Transform& container, Transform& stackable) {
    const float half = ConvertedScale(container, stackable).y * 0.5f;
    const int childCount = static_cast<int>(container.ChildCount());

    Vec3 base;
    if (childCount > _lastChildCount) {
        // Only additions since the last placement: stack on the remembered top.
        base = _lastTopPosition + Vec3{0.0f, half, 0.0f};
    } else if (childCount > 0) {
        // Something has left since: measure the real top item where it is now.
        const Transform& top = FindTopStackable(container);
        base = Vec3{0.0f, top.LocalPosition().y + top.LocalScale().y * 0.5f + half, 0.0f};
    } else {
        base = Vec3{0.0f, half, 0.0f};
    }

    const Vec3 result = base + Vec3{0.0f, _offsetY, 0.0f};
    _lastChildCount = static_cast<int>(container.ChildCount());
    _lastTopPosition = result + Vec3{0.0f, half, 0.0f};
    return result;
}

Transform& StackHolder::FindTopStackable(Transform& container) const {
    Transform* top = &container.GetChild(0);
    for (Transform* child : container.Children())
        if (child->Position().y > top->Position().y) top = child;
    return *top;
}

void StackHolder::Sort(const std::vector<Transform*>& unsortedTransforms) {
    std::vector<Transform*> byHeight = unsortedTransforms;
    std::stable_sort(byHeight.begin(), byHeight.end(), [](const Transform* a, const Transform* b) {
        return a->LocalPosition().y < b->LocalPosition().y;
    });

    // Rebuilt from height 0: the lowest item rests on the container, with no gap below it.
    float y = 0.0f;
    for (Transform* item : byHeight) {
        const float halfBefore = item->LocalScale().y * 0.5f;
        Engine::Tweens::Complete(*item);
        Engine::Tweens::MoveLocal(*item, Vec3{0.0f, y + halfBefore, 0.0f}, _sortMoveDuration);
        y = y + halfBefore + _offsetY + item->LocalScale().y * 0.5f;
    }
}
