#pragma once
// ReverceStackHolder: a vertical pile with the newest item at the bottom. Every new item flies to the
// container's origin and, while the view is enabled, the pile is re-laid at once to make room below.
// A removal re-lays the rest in the order of addition, oldest at the bottom.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "stacks/StackView.h"

class ReverceStackHolder : public StackView {
public:
    void OnValidate() override;

    // Scene settings: the vertical gap between items and the duration of each re-layout move; never
    // below 0.
    float _space = 0.0f;
    float _sortAnimationDuration = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Vec3 CalculateAddEndPosition(Engine::Transform& container, Engine::Transform& stackable) override;
    void Sort(const std::vector<Engine::Transform*>& unsortedTransforms) override;

private:
    void OnReverceStackAdded(Stackable* stackable);

    Engine::Subscription _onAdded;
};
