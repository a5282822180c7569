#pragma once
// HorizontalStackHolder: a row along the container's local x-axis, starting at its origin. After a
// removal the row closes up, keeping the items' left-to-right order.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "stacks/StackView.h"

class HorizontalStackHolder : public StackView {
public:
    void OnValidate() override;

    // Scene setting: the spacing term between items; never below 0.
    float _space = 0.05f;

protected:
    Engine::Vec3 CalculateAddEndPosition(Engine::Transform& container, Engine::Transform& stackable) override;
    void Sort(const std::vector<Engine::Transform*>& unsortedTransforms) override;
};
