#pragma once
// StackHolder: a vertical pile. A new item goes on top of the pile; after a removal the pile is rebuilt
// from the bottom in the order of the items' heights.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "stacks/StackView.h"

class StackHolder : public StackView {
public:
    // The child standing highest in the world; on a tie the earlier sibling. The container must have
    // children.
    Engine::Transform& FindTopStackable(Engine::Transform& container) const;

    // Scene settings.
    float _offsetY = 0.0f;
    float _sortMoveDuration = 2.0f;

protected:
    Engine::Vec3 CalculateAddEndPosition(Engine::Transform& container, Engine::Transform& stackable) override;
    void Sort(const std::vector<Engine::Transform*>& unsortedTransforms) override;

private:
    // Where the last placement left the top of the pile, so that a burst of additions piles up
    // although the earlier items are still in flight.
    Engine::Vec3 _lastTopPosition{0.0f};
    int _lastChildCount = 0;
};
