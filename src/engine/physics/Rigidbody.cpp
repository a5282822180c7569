/*
 * Settings are kept in the fields and also passed to the Box2D body while there is one, so they
 * can be changed while the component is disabled.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace Engine {

Rigidbody::~Rigidbody() {
    if (_body) GetWorld().Service<Physics>().Remove(*this);
}

Vec3 Rigidbody::Velocity() const {
    // Contacts and drag change only the body's velocity, so _velocity may be out of date while a
    // body exists.
    if (!_body) return {_velocity.x, 0.0f, _velocity.y};
    const b2Vec2 velocity = _body->GetLinearVelocity();
    return {velocity.x, 0.0f, velocity.y};
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    _velocity = {velocity.x, velocity.z};
    if (_body) _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
}

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (_body) GetWorld().Service<Physics>().RefreshMass(*this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    if (_body) _body->SetLinearDamping(drag);
}

void Rigidbody::OnEnable() { GetWorld().Service<Physics>().Add(*this); }

void Rigidbody::OnDisable() { GetWorld().Service<Physics>().Remove(*this); }

}  // namespace Engine
