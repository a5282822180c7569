#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/StepErrors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// Shapes' bounds are widened by this before they are compared, far more than Box2D's touching
// tolerance (10 × b2_epsilon), so no pair it would call touching is skipped.
constexpr float kBoundsMargin = 1e-3f;

PhysicsShape* ShapeOf(b2Fixture* fixture) {
    // Build stores the record's address here. It stays valid while _shapes grows, because the
    // vector holds unique_ptrs and the records themselves do not move.
    return reinterpret_cast<PhysicsShape*>(fixture->GetUserData().pointer);
}

float AngleOf(const Quat& rotation) {
    const Vec3 forward = rotation * Vec3s::Forward;
    // A forward of (0, 0, 1) gives 0, and one of (1, 0, 0) gives -π/2. Working from the forward
    // vector drops its y, so pitch does not tilt the result.
    return -std::atan2(forward.x, forward.z);
}

Vec2 PlaneScale(const Transform& transform) {
    const Vec3 scale = transform.LossyScale();
    return {scale.x, scale.z};
}

bool ScaleChanged(const Vec2& a, const Vec2& b) {
    // Lossy scales of rotating hierarchies wobble in their last bits; only a real change rebuilds.
    constexpr float kTolerance = 1e-4f;
    // The tolerance is relative to the built scale b above 1 and absolute below it: built at 5, a
    // change must exceed 0.0005; built at 0.5, it must exceed 0.0001.
    return std::abs(a.x - b.x) > kTolerance * std::max(1.0f, std::abs(b.x)) ||
           std::abs(a.y - b.y) > kTolerance * std::max(1.0f, std::abs(b.y));
}

// Colliders under one rigid body move as one and never report each other; so do colliders of one object.
const void* CompoundOf(const GameObject& object) {
    // The walk starts at the object itself and goes up, so the nearest rigid body wins; without
    // one the object's own address is the identity.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>()) return body;
    return &object;
}

bool Differ(const b2Transform& a, const b2Transform& b) {
    return a.p.x != b.p.x || a.p.y != b.p.y || a.q.s != b.q.s || a.q.c != b.q.c;
}

}  // namespace

class Physics::ContactFilter final : public b2ContactFilter {
public:
    // Refused pairs get no contact at all, so shapes of one compound neither block nor report each
    // other. This replaces Box2D's default filter, so category and mask bits on a fixture have no
    // effect.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return ShapeOf(a)->compound != ShapeOf(b)->compound; }
};

Physics::Physics(World& world)
    : _world(world), _filter(std::make_unique<ContactFilter>()), _b2World(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    // Box2D keeps just the raw pointer. _filter is declared before _b2World and so is destroyed
    // after it; keep that order.
    _b2World->SetContactFilter(_filter.get());
    _world.AddFixedStepSystem(*this);
}

Physics::~Physics() {
    _world.RemoveFixedStepSystem(*this);
    // The scene is normally gone by now; anything left must not point into the dying Box2D world.
    for (const auto& shape : _shapes) shape->collider->_shape = nullptr;
    // With these pointers null, a collider or rigid body destroyed later skips its call into the
    // physics.
    for (Rigidbody* body : _rigidbodies) body->_body = nullptr;
}

// --- taking part -------------------------------------------------------------------------------------

void Physics::Add(Collider& collider) {
    if (collider._shape) return;
    auto shape = std::make_unique<PhysicsShape>();
    shape->collider = &collider;
    shape->transform = &collider.GetTransform();
    shape->serial = _nextSerial++;
    collider._shape = shape.get();
    _shapes.push_back(std::move(shape));
    _listsStale = true;
}

void Physics::Remove(Collider& collider) {
    PhysicsShape* shape = collider._shape;
    if (!shape) return;
    // Leaving reports no exit: the pairs just go.
    _overlaps.Forget(*shape);
    Unbuild(*shape);
    collider._shape = nullptr;
    shape->collider = nullptr;  // reports still being delivered drop it
    const auto owned = std::find_if(_shapes.begin(), _shapes.end(), [&](const auto& o) { return o.get() == shape; });
    // While reports are delivered they point at it: it goes once they are done.
    if (_delivering > 0) _retired.push_back(std::move(*owned));
    _shapes.erase(owned);
    _listsStale = true;
}

void Physics::MarkShapeChanged(Collider& collider) {
    if (collider._shape) collider._shape->dirty = true;
}

void Physics::Add(Rigidbody& body) {
    if (body._body) return;
    Transform& transform = body.GetTransform();
    const Vec3 position = transform.Position();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.x, position.z);
    def.angle = AngleOf(transform.Rotation());
    def.linearVelocity.Set(body._velocity.x, body._velocity.y);
    def.linearDamping = body._drag;
    def.fixedRotation = true;
    def.allowSleep = false;  // a sleeping body would miss the exits of volumes it is carried out of
    def.gravityScale = 0.0f;
    body._body = _b2World->CreateBody(&def);
    _box2dTouched = true;
    body._writtenPosition = position;
    body._angle = def.angle;
    _rigidbodies.push_back(&body);
    RefreshMass(body);
    // The colliders of its object move onto it.
    for (const auto& shape : _shapes)
        if (&shape->collider->GetGameObject() == &body.GetGameObject()) shape->dirty = true;
}

void Physics::Remove(Rigidbody& body) {
    if (!body._body) return;
    const b2Vec2 velocity = body._body->GetLinearVelocity();
    body._velocity = {velocity.x, velocity.y};
    for (const auto& shape : _shapes) {
        if (shape->rigidbody != &body) continue;
        Unbuild(*shape);
        shape->dirty = true;  // rebuilt on a body of its own
    }
    _b2World->DestroyBody(body._body);
    _box2dTouched = true;
    body._body = nullptr;
    std::erase(_rigidbodies, &body);
}

// --- building ------------------------------------------------------------------------------------------

void Physics::Build(PhysicsShape& shape) {
    Collider& collider = *shape.collider;
    GameObject& object = collider.GetGameObject();
    Transform& transform = object.GetTransform();
    Rigidbody* rigidbody = object.GetComponent<Rigidbody>();
    if (rigidbody && !rigidbody->_body) rigidbody = nullptr;

    shape.scale = PlaneScale(transform);
    shape.compound = CompoundOf(object);
    shape.isTrigger = collider._isTrigger;
    collider.MakeGeometry(shape.geometry, collider._center * shape.scale, glm::abs(shape.scale));
    shape.rigidbody = rigidbody;
    shape.dirty = false;
    _listsStale = true;
    if (shape.isTrigger) return;

    _box2dTouched = true;
    b2FixtureDef def;
    def.shape = &shape.geometry.Get();
    def.friction = 0.0f;  // slide along walls
    def.density = 0.0f;   // a rigid body's mass is set as a whole
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&shape);
    if (rigidbody) {
        shape.fixture = rigidbody->_body->CreateFixture(&def);
        RefreshMass(*rigidbody);
    } else {
        const Vec3 position = transform.Position();
        b2BodyDef bodyDef;
        bodyDef.type = b2_staticBody;
        bodyDef.position.Set(position.x, position.z);
        bodyDef.angle = AngleOf(transform.Rotation());
        bodyDef.allowSleep = false;
        bodyDef.fixedRotation = true;
        bodyDef.gravityScale = 0.0f;
        shape.ownBody = _b2World->CreateBody(&bodyDef);
        shape.fixture = shape.ownBody->CreateFixture(&def);
    }
}

void Physics::Unbuild(PhysicsShape& shape) {
    if (shape.fixture) _box2dTouched = true;
    if (shape.rigidbody) {
        if (shape.fixture && shape.rigidbody->_body) {
            shape.rigidbody->_body->DestroyFixture(shape.fixture);
            RefreshMass(*shape.rigidbody);
        }
    } else if (shape.ownBody) {
        _b2World->DestroyBody(shape.ownBody);
    }
    shape.fixture = nullptr;
    shape.rigidbody = nullptr;
    shape.ownBody = nullptr;
}

void Physics::RefreshMass(Rigidbody& body) {
    b2MassData mass;
    // Box2D turns a mass of 0 or less into 1, so such a value is raised to 0.001 to stay light.
    mass.mass = std::max(body._mass, 1e-3f);
    mass.center.SetZero();
    mass.I = 0.0f;
    body._body->SetMassData(&mass);
}

// --- the step --------------------------------------------------------------------------------------

void Physics::FixedStep(float fixedDeltaTime) {
    FollowTransforms();
    _overlaps.Update(_placed, _triggers, _moved, _reports);
    for (PhysicsShape* shape : _moved) shape->moved = false;
    StepBox2D(fixedDeltaTime);
    WriteBack();
    Deliver(_reports);
}

// A Box2D step changes nothing when nothing was moved, built or removed since the last one, that one
// left every body where it was, and every body stands still touching nothing: then it is skipped.
void Physics::StepBox2D(float fixedDeltaTime) {
    const bool quiet = !_box2dTouched && !_box2dMoved &&
                       std::all_of(_rigidbodies.begin(), _rigidbodies.end(), [](const Rigidbody* body) {
                           if (body->_body->GetLinearVelocity() != b2Vec2(0.0f, 0.0f)) return false;
                           for (const b2ContactEdge* edge = body->_body->GetContactList(); edge; edge = edge->next)
                               if (edge->contact->IsTouching()) return false;
                           return true;
                       });
    _box2dTouched = false;
    if (quiet) return;
    _before.clear();
    for (const Rigidbody* body : _rigidbodies) _before.push_back(body->_body->GetTransform());
    _b2World->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    _box2dMoved = false;
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i)
        if (Differ(_rigidbodies[i]->_body->GetTransform(), _before[i])) _box2dMoved = true;
}

void Physics::FollowTransforms() {
    for (Rigidbody* body : _rigidbodies) {
        const Transform& transform = body->GetTransform();
        const Vec3 position = transform.Position();
        const float angle = AngleOf(transform.Rotation());
        if (position == body->_writtenPosition && angle == body->_angle) continue;
        body->_body->SetTransform(b2Vec2(position.x, position.z), angle);  // moved by hand: teleport
        _box2dTouched = true;
        body->_writtenPosition = position;
        body->_angle = angle;
    }
    _moved.clear();
    for (const auto& owned : _shapes) {
        PhysicsShape& shape = *owned;
        // Most shapes stand on transforms that did not change: told here without the call.
        const bool still = !shape.dirty && !shape.rigidbody && shape.transform->ChangeCount() == shape.transformChanges;
        if (still || !Follow(shape)) continue;
        shape.moved = true;
        _moved.push_back(&shape);
        if (_listsStale) continue;
        _placed[static_cast<std::size_t>(shape.placedSlot)].bounds = shape.bounds;
        if (shape.triggerSlot >= 0) _triggers[static_cast<std::size_t>(shape.triggerSlot)].bounds = shape.bounds;
    }
    if (_listsStale) MakeLists();
}

void Physics::MakeLists() {
    _placed.clear();
    _triggers.clear();
    for (const auto& owned : _shapes) {
        PhysicsShape& shape = *owned;
        shape.placedSlot = static_cast<std::ptrdiff_t>(_placed.size());
        _placed.push_back({shape.bounds, &shape});
        shape.triggerSlot = -1;
        if (!shape.isTrigger) continue;
        shape.triggerSlot = static_cast<std::ptrdiff_t>(_triggers.size());
        _triggers.push_back({shape.bounds, &shape});
    }
    _listsStale = false;
    _overlaps.ListsChanged();
}

// Brings one shape to where its transform or rigid body stands; true when it was built or moved.
bool Physics::Follow(PhysicsShape& shape) {
    const Transform& transform = *shape.transform;
    const std::uint32_t changes = transform.ChangeCount();
    const bool transformChanged = changes != shape.transformChanges;
    shape.transformChanges = changes;
    const bool built = shape.dirty || (transformChanged && ScaleChanged(PlaneScale(transform), shape.scale));
    if (built) {
        Unbuild(shape);
        Build(shape);
    }

    b2Transform placement = shape.placement;
    if (shape.rigidbody) {
        placement = shape.rigidbody->_body->GetTransform();
    } else if (transformChanged || built) {
        const Vec3 position = transform.Position();
        const float angle = AngleOf(transform.Rotation());
        placement.Set(b2Vec2(position.x, position.z), angle);
        if (shape.ownBody && (placement.p != shape.ownBody->GetPosition() || angle != shape.ownBody->GetAngle())) {
            shape.ownBody->SetTransform(placement.p, angle);
            _box2dTouched = true;
        }
    }
    if (!built && !Differ(placement, shape.placement)) return false;
    shape.placement = placement;
    shape.geometry.Get().ComputeAABB(&shape.bounds, placement, 0);
    shape.bounds.lowerBound -= b2Vec2(kBoundsMargin, kBoundsMargin);
    shape.bounds.upperBound += b2Vec2(kBoundsMargin, kBoundsMargin);
    return true;
}

void Physics::WriteBack() {
    for (Rigidbody* body : _rigidbodies) {
        Transform& transform = body->GetTransform();
        const b2Vec2 simulated = body->_body->GetPosition();
        const Vec3 current = transform.Position();
        if (current.x != simulated.x || current.z != simulated.y)
            transform.SetPosition(Vec3(simulated.x, current.y, simulated.y));
        // Read back rather than copied from the simulation: under a parent the world position may
        // return slightly rounded, and the next step would take the difference for a teleport.
        body->_writtenPosition = transform.Position();
    }
}

// --- reports ----------------------------------------------------------------------------------------

void Physics::Deliver(const std::vector<Report>& reports) {
    // Handlers may switch colliders off, deactivate or destroy objects: each report and each call
    // checks again that both colliders still take part as they did when the report was made (a shape
    // that left lasts, without its collider, until the delivery is over; switched on again, a collider
    // gets a new one). Each call is one step (StepErrors.h): a handler that throws drops no other report.
    StepErrors errors;
    ++_delivering;
    for (const Report& report : reports) {
        Notify(*report.a, *report.b, report.kind, errors);
        Notify(*report.b, *report.a, report.kind, errors);
    }
    if (--_delivering == 0) _retired.clear();
    errors.Rethrow();
}

void Physics::Notify(const PhysicsShape& self, const PhysicsShape& other, ReportKind kind, StepErrors& errors) {
    for (std::size_t i = 0;; ++i) {
        if (!self.collider || !other.collider) return;
        const GameObject& object = self.collider->GetGameObject();
        // Components whose type keeps the reports' empty defaults are not called.
        if (object._triggerListeners == 0) return;
        const auto& components = object.Components();
        // Up to the next component that hears reports: no handler runs in between, so nothing above
        // needs checking again on the way.
        while (i < components.size() && !components[i]->_hearsTriggers) ++i;
        if (i >= components.size()) return;
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) continue;
        errors.Step([&] {
            switch (kind) {
                case ReportKind::Enter: component.OnTriggerEnter(*other.collider); break;
                case ReportKind::Stay: component.OnTriggerStay(*other.collider); break;
                case ReportKind::Exit: component.OnTriggerExit(*other.collider); break;
            }
        });
    }
}

}  // namespace Engine
