#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace Engine {

Collider::~Collider() {
    // Normally gone already through OnDisable; an object torn down without it must not leave a fixture.
    if (_shape) GetWorld().Service<Physics>().Remove(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec2& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_shape) GetWorld().Service<Physics>().MarkShapeChanged(*this);
}

void Collider::OnEnable() { GetWorld().Service<Physics>().Add(*this); }

void Collider::OnDisable() { GetWorld().Service<Physics>().Remove(*this); }

}  // namespace Engine
