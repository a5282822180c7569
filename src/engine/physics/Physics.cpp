#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/StepErrors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

// The physics side of one collider that takes part. The fixture's user data points here.
struct PhysicsShape {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;  // new for every switch-on, so reports queued before a switch-off are dropped
    bool dirty = true;
    Vec2 scale{1.0f, 1.0f};  // lossy scale (x, z) the fixture was built with
    const void* compound = nullptr;
    b2Fixture* fixture = nullptr;
    Rigidbody* rigidbody = nullptr;  // the rigid body carrying the fixture, or null
    b2Body* ownBody = nullptr;       // else the body of its own
};

namespace {

PhysicsShape* ShapeOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsShape*>(fixture->GetUserData().pointer);
}

float AngleOf(const Quat& rotation) {
    const Vec3 forward = rotation * Vec3s::Forward;
    return -std::atan2(forward.x, forward.z);
}

Vec2 PlaneScale(const Transform& transform) {
    const Vec3 scale = transform.LossyScale();
    return {scale.x, scale.z};
}

bool ScaleChanged(const Vec2& a, const Vec2& b) {
    // Lossy scales of rotating hierarchies wobble in their last bits; only a real change rebuilds.
    constexpr float kTolerance = 1e-4f;
    return std::abs(a.x - b.x) > kTolerance * std::max(1.0f, std::abs(b.x)) ||
           std::abs(a.y - b.y) > kTolerance * std::max(1.0f, std::abs(b.y));
}

// Colliders under one rigid body move as one and never report each other; so do colliders of one object.
const void* CompoundOf(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>()) return body;
    return &object;
}

struct PairHash {
    std::size_t operator()(const std::pair<const Collider*, const Collider*>& pair) const {
        const std::hash<const void*> hash;
        return hash(pair.first) * 31u ^ hash(pair.second);
    }
};

}  // namespace

class Physics::ContactFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return ShapeOf(a)->compound != ShapeOf(b)->compound; }
};

Physics::Physics(World& world)
    : _world(world), _filter(std::make_unique<ContactFilter>()), _b2World(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    _b2World->SetContactFilter(_filter.get());
    _world.AddFixedStepSystem(*this);
}

Physics::~Physics() {
    _world.RemoveFixedStepSystem(*this);
    // The scene is normally gone by now; anything left must not point into the dying Box2D world.
    for (const auto& shape : _shapes) shape->collider->_shape = nullptr;
    for (Rigidbody* body : _rigidbodies) body->_body = nullptr;
}

// --- taking part -------------------------------------------------------------------------------------

void Physics::Add(Collider& collider) {
    if (collider._shape) return;
    auto shape = std::make_unique<PhysicsShape>();
    shape->collider = &collider;
    shape->serial = _nextSerial++;
    collider._shape = shape.get();
    _shapes.push_back(std::move(shape));
}

void Physics::Remove(Collider& collider) {
    PhysicsShape* shape = collider._shape;
    if (!shape) return;
    // Leaving reports no exit: the pairs just go.
    std::erase_if(_overlaps, [&](const Overlap& o) { return o.a == &collider || o.b == &collider; });
    Unbuild(*shape);
    collider._shape = nullptr;
    std::erase_if(_shapes, [&](const auto& owned) { return owned.get() == shape; });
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
    const Vec2 offset = collider._center * shape.scale;
    const Vec2 size = glm::abs(shape.scale);

    b2FixtureDef def;
    def.isSensor = collider._isTrigger;
    def.friction = 0.0f;  // slide along walls
    def.density = 0.0f;   // a rigid body's mass is set as a whole
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&shape);

    if (rigidbody) {
        shape.rigidbody = rigidbody;
        shape.fixture = collider.AddFixture(*rigidbody->_body, def, offset, size);
        RefreshMass(*rigidbody);
    } else {
        const Vec3 position = transform.Position();
        b2BodyDef bodyDef;
        bodyDef.type = collider._isTrigger ? b2_dynamicBody : b2_staticBody;
        bodyDef.position.Set(position.x, position.z);
        bodyDef.angle = AngleOf(transform.Rotation());
        bodyDef.allowSleep = false;
        bodyDef.fixedRotation = true;
        bodyDef.gravityScale = 0.0f;
        shape.ownBody = _b2World->CreateBody(&bodyDef);
        shape.fixture = collider.AddFixture(*shape.ownBody, def, offset, size);
    }
    shape.dirty = false;
}

void Physics::Unbuild(PhysicsShape& shape) {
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
    mass.mass = std::max(body._mass, 1e-3f);
    mass.center.SetZero();
    mass.I = 0.0f;
    body._body->SetMassData(&mass);
}

// --- the step --------------------------------------------------------------------------------------

void Physics::FixedStep(float fixedDeltaTime) {
    FollowTransforms();
    _b2World->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    WriteBack();
    Deliver(CollectReports());
}

void Physics::FollowTransforms() {
    for (Rigidbody* body : _rigidbodies) {
        const Transform& transform = body->GetTransform();
        const Vec3 position = transform.Position();
        const float angle = AngleOf(transform.Rotation());
        if (position == body->_writtenPosition && angle == body->_angle) continue;
        body->_body->SetTransform(b2Vec2(position.x, position.z), angle);  // moved by hand: teleport
        body->_writtenPosition = position;
        body->_angle = angle;
    }
    for (const auto& owned : _shapes) {
        PhysicsShape& shape = *owned;
        const Transform& transform = shape.collider->GetTransform();
        if (shape.dirty || ScaleChanged(PlaneScale(transform), shape.scale)) {
            Unbuild(shape);
            Build(shape);
        }
        if (!shape.ownBody) continue;
        const Vec3 position = transform.Position();
        const b2Vec2 target(position.x, position.z);
        const float angle = AngleOf(transform.Rotation());
        if (target != shape.ownBody->GetPosition() || angle != shape.ownBody->GetAngle())
            shape.ownBody->SetTransform(target, angle);
    }
}

void Physics::WriteBack() {
    for (Rigidbody* body : _rigidbodies) {
        Transform& transform = body->GetTransform();
        const b2Vec2 simulated = body->_body->GetPosition();
        const Vec3 current = transform.Position();
        if (current.x != simulated.x || current.z != simulated.y)
            transform.SetPosition(Vec3(simulated.x, current.y, simulated.y));
        body->_writtenPosition = transform.Position();
    }
}

// --- reports ----------------------------------------------------------------------------------------

std::vector<Physics::Report> Physics::CollectReports() {
    using Key = std::pair<const Collider*, const Collider*>;
    std::unordered_map<Key, std::size_t, PairHash> index;
    index.reserve(_overlaps.size() * 2);
    for (std::size_t i = 0; i < _overlaps.size(); ++i) {
        _overlaps[i].touching = false;
        index.emplace(Key(_overlaps[i].a, _overlaps[i].b), i);
    }

    std::vector<Overlap> fresh;
    for (b2Contact* contact = _b2World->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        if (!fixtureA->IsSensor() && !fixtureB->IsSensor()) continue;
        const PhysicsShape* shapeA = ShapeOf(fixtureA);
        const PhysicsShape* shapeB = ShapeOf(fixtureB);
        if (shapeA->serial > shapeB->serial) std::swap(shapeA, shapeB);
        const auto [it, added] = index.try_emplace(Key(shapeA->collider, shapeB->collider), _overlaps.size() + fresh.size());
        if (added)
            fresh.push_back(Overlap{shapeA->collider, shapeB->collider, true});
        else if (it->second < _overlaps.size())
            _overlaps[it->second].touching = true;
    }
    // Box2D lists contacts newest first; report entries of one step in the order the colliders came.
    std::sort(fresh.begin(), fresh.end(), [](const Overlap& x, const Overlap& y) {
        const auto key = [](const Overlap& o) { return std::pair(o.a->_shape->serial, o.b->_shape->serial); };
        return key(x) < key(y);
    });

    std::vector<Report> reports;
    reports.reserve(_overlaps.size() + fresh.size());
    const auto report = [&](ReportKind kind, const Overlap& o) {
        reports.push_back(Report{kind, o.a, o.b, o.a->_shape->serial, o.b->_shape->serial});
    };
    for (const Overlap& o : fresh) report(ReportKind::Enter, o);
    for (const Overlap& o : _overlaps)
        if (o.touching) report(ReportKind::Stay, o);
    for (const Overlap& o : _overlaps)
        if (!o.touching) report(ReportKind::Exit, o);

    std::erase_if(_overlaps, [](const Overlap& o) { return !o.touching; });
    _overlaps.insert(_overlaps.end(), fresh.begin(), fresh.end());
    return reports;
}

bool Physics::TakesPart(const Collider* collider, std::uint64_t serial) {
    return collider && collider->_shape && collider->_shape->serial == serial;
}

void Physics::Deliver(const std::vector<Report>& reports) {
    // Handlers may switch colliders off, deactivate or destroy objects: each report and each call
    // checks again that both colliders still take part as they did when the report was made. Each call
    // is one step (StepErrors.h): a handler that throws drops no other report.
    StepErrors errors;
    for (const Report& report : reports) {
        Notify(report.a, report.b, report.kind, report.serialA, report.serialB, errors);
        Notify(report.b, report.a, report.kind, report.serialB, report.serialA, errors);
    }
    errors.Rethrow();
}

void Physics::Notify(const Ref<Collider>& self, const Ref<Collider>& other, ReportKind kind, std::uint64_t selfSerial,
                     std::uint64_t otherSerial, StepErrors& errors) {
    for (std::size_t i = 0;; ++i) {
        if (!TakesPart(self.Get(), selfSerial) || !TakesPart(other.Get(), otherSerial)) return;
        const auto& components = self->GetGameObject().Components();
        if (i >= components.size()) return;
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) continue;
        errors.Step([&] {
            switch (kind) {
                case ReportKind::Enter: component.OnTriggerEnter(*other); break;
                case ReportKind::Stay: component.OnTriggerStay(*other); break;
                case ReportKind::Exit: component.OnTriggerExit(*other); break;
            }
        });
    }
}

}  // namespace Engine
