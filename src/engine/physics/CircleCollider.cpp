/*
 * Supplies the physics with a Box2D circle; a new radius reaches it only when the shape is next
 * rebuilt.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeGeometry.h"

namespace Engine {

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CircleCollider::MakeGeometry(ShapeGeometry& geometry, const Vec2& offset, const Vec2& scale) const {
    geometry.isCircle = true;
    geometry.circle.m_p.Set(offset.x, offset.y);
    // A negative radius counts by its size and zero becomes b2_linearSlop: -0.5 at scale (2, 3)
    // gives 1.5.
    geometry.circle.m_radius = std::max(std::abs(_radius) * std::max(scale.x, scale.y), b2_linearSlop);
}

}  // namespace Engine
