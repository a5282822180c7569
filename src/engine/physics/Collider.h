#pragma once
// Collider: the shape of an object on the floor plane, for the physics. A trigger collider reports
// overlaps (OnTriggerEnter/Stay/Exit on its object's components) and blocks nothing; a solid one blocks
// rigid bodies. The collider takes part while it is enabled and its object is active; switched off it
// leaves at once and no exit is reported for it.
//
// Shapes live on the object's local x-z plane (the floor; y is ignored), centred at Center() and scaled
// by the object's lossy scale x and z. Yaw turns them; pitch and roll are ignored.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

struct PhysicsShape;
struct ShapeGeometry;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Offset of the shape's centre from the object's origin: (local x, local z).
    const Vec2& Center() const { return _center; }
    void SetCenter(const Vec2& center);

protected:
    Collider() = default;
    // A shape setting changed: the physics rebuilds the shape before its next step.
    void ShapeChanged();

private:
    friend class Physics;

    void OnEnable() final;
    void OnDisable() final;
    // Describes the shape centred at `offset` in the frame of the body that carries it, sizes multiplied
    // by `scale` (x, z; positive).
    virtual void MakeGeometry(ShapeGeometry& geometry, const Vec2& offset, const Vec2& scale) const = 0;

    Vec2 _center{0.0f, 0.0f};
    bool _isTrigger = false;
    PhysicsShape* _shape = nullptr;  // set while the collider takes part
};

}  // namespace Engine
