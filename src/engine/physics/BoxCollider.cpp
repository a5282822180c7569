#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeGeometry.h"

namespace Engine {

void BoxCollider::SetSize(const Vec2& size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::MakeGeometry(ShapeGeometry& geometry, const Vec2& offset, const Vec2& scale) const {
    // Box2D needs a box of some area; a flat one becomes a sliver.
    const auto half = [](float extent) { return std::max(std::abs(extent) * 0.5f, b2_linearSlop); };
    geometry.isCircle = false;
    geometry.polygon.SetAsBox(half(_size.x * scale.x), half(_size.y * scale.y), b2Vec2(offset.x, offset.y), 0.0f);
}

}  // namespace Engine
