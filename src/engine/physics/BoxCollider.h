#pragma once
// BoxCollider: a rectangle on the floor plane, along the object's local x and z axes.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    // Full extent (local x, local z) before scaling.
    const Vec2& Size() const { return _size; }
    void SetSize(const Vec2& size);

private:
    void MakeGeometry(ShapeGeometry& geometry, const Vec2& offset, const Vec2& scale) const override;

    Vec2 _size{1.0f, 1.0f};
};

}  // namespace Engine
