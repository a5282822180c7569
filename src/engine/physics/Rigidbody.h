#pragma once
// Rigidbody: a body on the floor plane moved by the physics (the player's). It keeps its velocity until
// told otherwise, never turns, is blocked by solid colliders, and its position is written back to the
// transform after every physics step (y untouched). Moving the transform by hand teleports it.
// The solid and trigger colliders on its own object are its parts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace Engine {

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    // Velocity on the floor plane: y is ignored when set and reads as 0.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Linear drag: each step the velocity is divided by (1 + drag × step).
    float Drag() const { return _drag; }
    void SetDrag(float drag);

private:
    friend class Physics;

    void OnEnable() override;
    void OnDisable() override;

    float _mass = 1.0f;
    float _drag = 0.0f;
    Vec2 _velocity{0.0f, 0.0f};  // kept while there is no body
    b2Body* _body = nullptr;     // set while enabled and active
    Vec3 _writtenPosition{0.0f};  // where the last step put the transform; any other value was a hand move
    float _angle = 0.0f;
};

}  // namespace Engine
