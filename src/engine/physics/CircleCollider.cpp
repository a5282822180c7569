/*
 * Turns the disc into a Box2D circle fixture when the physics builds its shape; a new radius only
 * marks a shape that takes part for rebuilding.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

namespace Engine {

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

b2Fixture* CircleCollider::AddFixture(b2Body& body, b2FixtureDef& def, const Vec2& offset, const Vec2& scale) const {
    b2CircleShape circle;
    circle.m_p.Set(offset.x, offset.y);
    // The scale arrives positive, so a radius of 0.5 under scale (2, 3) becomes 1.5; a radius of 0
    // is raised to b2_linearSlop.
    circle.m_radius = std::max(std::abs(_radius) * std::max(scale.x, scale.y), b2_linearSlop);
    def.shape = &circle;
    return body.CreateFixture(&def);
}

}  // namespace Engine
