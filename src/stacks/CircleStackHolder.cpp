#include "stacks/CircleStackHolder.h"

#include <cmath>

#include "engine/tween/Tweens.h"

using Engine::Transform;
using Engine::Vec3;

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

Vec3 CircleStackHolder::GetPositionByAngle(float degreeAngle) const {
    const float a = degreeAngle * kDegreesToRadians;
    return Vec3{std::cos(a), 0.0f, std::sin(a)};
}

float CircleStackHolder::NextAngle(const Transform& container) const {
    return _deltaAngle * static_cast<float>(container.ChildCount());
}

Vec3 CircleStackHolder::CalculateAddEndPosition(Transform& container, Transform&) {
    return GetPositionByAngle(NextAngle(container)) * _radius;
}

// The angle as the engine reports a turn about the vertical axis (reduced into [0, 360)), negated:
// the ring runs from +x towards +z, which is a negative turn about y.
Vec3 CircleStackHolder::CalculateEndRotation(Transform& container, Transform&) {
    return -Engine::ToEuler(Engine::FromEuler(Vec3{0.0f, NextAngle(container), 0.0f}));
}

void CircleStackHolder::Sort(const std::vector<Transform*>& unsortedTransforms) {
    for (std::size_t i = 0; i < unsortedTransforms.size(); ++i) {
        Transform& item = *unsortedTransforms[i];
        Engine::Tweens::Complete(item);
        Engine::Tweens::MoveLocal(item, GetPositionByAngle(_deltaAngle * static_cast<float>(i)) * _radius,
                                  _sortDuration);
    }
}
