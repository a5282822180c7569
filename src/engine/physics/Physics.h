#pragma once
// Physics: the world's colliders and rigid bodies on the floor plane, simulated by Box2D, and the
// trigger reports. World x maps to Box2D x, world z to Box2D y; y is up and ignored. Our +yaw turns +z
// toward +x, which is clockwise in Box2D, so a Box2D angle is minus the yaw.
//
// Each fixed step (0.02 s):
//   1. shapes follow their transforms: those whose settings or scale changed are rebuilt, colliders
//      placed by hand and rigid bodies whose transform was moved by hand are set where the transform
//      is. Only transforms whose change count moved are read again.
//   2. the overlaps of trigger volumes are updated with the shapes as they stand (TriggerOverlaps.h)
//   3. the Box2D step moves the rigid bodies, blocked by solid colliders (skipped when it could change
//      nothing: every body at rest touching nothing, and nothing moved by hand since the last one)
//   4. rigid bodies write their positions back to their transforms
//   5. trigger reports, for every pair of overlapping colliders of which at least one is a trigger:
//      entries first, then one stay per pair that entered in an earlier step, then exits. Both objects
//      hear each report: every enabled component of each gets OnTriggerEnter/Stay/Exit with the other's
//      collider. A report whose collider was switched off by an earlier handler is dropped. A handler
//      that throws drops nothing else: the delivery goes on and the first error leaves the step after
//      it (StepErrors.h).
// A collider switched off, on an object deactivated or destroyed, reports no exit; switched on again
// while overlapping it reports a new entry. Colliders of one compound (the same object, or under the
// same rigid body) never report each other.
//
// Bodies: a Rigidbody is a dynamic body with the solid colliders of its own object as fixtures; its
// trigger colliders move with it. Every other solid collider is a static wall placed by hand from its
// transform. Trigger volumes are not in Box2D: they push nothing, and their overlaps are found by
// TriggerOverlaps, which also sees volumes that overlap fixed ones or fixed walls (Box2D never tests
// two static bodies, and a body of their own each would make Box2D solve and time one island per
// volume every step). Volumes on children of a walking player follow their transforms.
//
// Limits: trigger volumes have no continuous collision, so a teleport or a move farther than a small
// volume's size within one step can pass it unseen. Polygon skins make boxes count as touching within
// about 2 cm. Compounds are decided when a shape is built (re-parenting under a rigid body later does
// not change them).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/TriggerOverlaps.h"

class b2World;
struct b2Transform;

namespace Engine {

class Collider;
class Rigidbody;
class StepErrors;
struct PhysicsShape;

class Physics final : public FixedStepSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit Physics(World& world);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics() override;

    void FixedStep(float fixedDeltaTime) override;

    // Pairs of colliders reported as overlapping and not yet as left.
    std::size_t OverlapCount() const { return _overlaps.Count(); }

private:
    friend class Collider;
    friend class Rigidbody;
    class ContactFilter;

    using Report = TriggerOverlaps::Report;
    using ReportKind = TriggerOverlaps::Kind;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void MarkShapeChanged(Collider& collider);

    void FollowTransforms();
    void MakeLists();
    void StepBox2D(float fixedDeltaTime);
    bool Follow(PhysicsShape& shape);
    void Build(PhysicsShape& shape);
    void Unbuild(PhysicsShape& shape);
    void RefreshMass(Rigidbody& body);
    void WriteBack();
    void Deliver(const std::vector<Report>& reports);
    static void Notify(const PhysicsShape& self, const PhysicsShape& other, ReportKind kind, StepErrors& errors);

    World& _world;
    std::unique_ptr<ContactFilter> _filter;
    std::unique_ptr<b2World> _b2World;
    std::vector<std::unique_ptr<PhysicsShape>> _shapes;
    std::vector<std::unique_ptr<PhysicsShape>> _retired;  // left while reports were delivered
    int _delivering = 0;
    std::vector<Rigidbody*> _rigidbodies;
    TriggerOverlaps _overlaps;
    std::uint64_t _nextSerial = 1;
    bool _box2dTouched = true;  // bodies or fixtures made, removed or placed by hand since the last Box2D step
    bool _box2dMoved = true;    // the last Box2D step moved a body
    // Scratch of one step, kept to spare allocations.
    std::vector<b2Transform> _before;
    // Every shape and every trigger volume with its bounds, kept from step to step: a step writes the
    // bounds of the shapes that moved, and the lists are made again when shapes come, go or are rebuilt.
    std::vector<TriggerOverlaps::Placed> _placed;
    std::vector<TriggerOverlaps::Placed> _triggers;
    bool _listsStale = true;
    std::vector<PhysicsShape*> _moved;
    std::vector<Report> _reports;
};

}  // namespace Engine
