#pragma once
// CircleCollider: a disc on the floor plane. The radius scales with the larger of the object's x and z
// scale, so the shape stays a circle.
#include "engine/physics/Collider.h"

namespace Engine {

class CircleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    void MakeGeometry(ShapeGeometry& geometry, const Vec2& offset, const Vec2& scale) const override;

    float _radius = 0.5f;
};

}  // namespace Engine
