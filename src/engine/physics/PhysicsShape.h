#pragma once
// PhysicsShape: what the physics keeps for one collider while it takes part.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ShapeGeometry.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct PhysicsShape {
    Collider* collider = nullptr;  // null once the collider left (the shape lasts while reports are delivered)
    std::uint64_t serial = 0;      // counts switch-ons: tells which of two shapes began taking part first
    bool dirty = true;         // a setting changed: built again before the next step
    bool isTrigger = false;    // as built
    Vec2 scale{1.0f, 1.0f};    // lossy scale (x, z) it was built with
    const void* compound = nullptr;
    ShapeGeometry geometry;  // in the frame of `placement`

    // Where it stands: on a rigid body (in the body's frame), else on its own transform. Solid shapes are
    // fixtures in Box2D (of the rigid body, or of a static body of their own) so they block rigid
    // bodies; trigger volumes are not in Box2D at all.
    Rigidbody* rigidbody = nullptr;
    b2Body* ownBody = nullptr;
    b2Fixture* fixture = nullptr;
    const Transform* transform = nullptr;  // the collider's, kept here so that a still shape costs one look
    std::uint32_t transformChanges = 0;    // the transform's change count when it was last followed

    b2Transform placement{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};  // on the floor plane, as Box2D places it
    b2AABB bounds{};                                         // around the shape at `placement`, with a margin

    // Where it is in the physics' lists of placed shapes and of trigger volumes (-1: not in it).
    std::ptrdiff_t placedSlot = -1;
    std::ptrdiff_t triggerSlot = -1;

    // Scratch of one step's overlap update.
    bool moved = false;                // built, rebuilt or placed anew in this step
    bool swept = false;                // its new pairs were looked for already
    std::vector<PhysicsShape*> known;  // partners of pairs it already has
};

}  // namespace Engine
