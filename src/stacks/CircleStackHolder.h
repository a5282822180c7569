#pragma once
// CircleStackHolder: a ring around the container. Each new item takes the next angle step and turns
// to match it; after a removal the ring is rebuilt in the order of addition, the items keeping the
// facing they had.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "stacks/StackView.h"

class CircleStackHolder : public StackView {
public:
    // The point of the unit ring at that angle (degrees), measured from +x towards +z.
    Engine::Vec3 GetPositionByAngle(float degreeAngle) const;

    // Scene settings.
    float _radius = 1.0f;
    float _deltaAngle = 15.0f;  // degrees between neighbours
    float _sortDuration = 1.0f;

protected:
    Engine::Vec3 CalculateEndRotation(Engine::Transform& container, Engine::Transform& stackable) override;
    Engine::Vec3 CalculateAddEndPosition(Engine::Transform& container, Engine::Transform& stackable) override;
    void Sort(const std::vector<Engine::Transform*>& unsortedTransforms) override;

private:
    float NextAngle(const Engine::Transform& container) const;
};
