#pragma once
// Physics: the world's colliders and rigid bodies on the floor plane, simulated by Box2D, and the
// trigger reports. World x maps to Box2D x, world z to Box2D y; y is up and ignored. Our +yaw turns +z
// toward +x, which is clockwise in Box2D, so a Box2D angle is minus the yaw.
//
// Each fixed step (0.02 s):
//   1. bodies follow their transforms: shapes whose settings or scale changed are rebuilt, colliders
//      placed by hand and rigid bodies whose transform was moved by hand are set where the transform is
//   2. the Box2D step (it overlaps shapes as they stood before it, then moves the rigid bodies)
//   3. rigid bodies write their positions back to their transforms
//   4. trigger reports, for every pair of overlapping colliders of which at least one is a trigger:
//      entries first, then one stay per pair that entered in an earlier step, then exits. Both objects
//      hear each report: every enabled component of each gets OnTriggerEnter/Stay/Exit with the other's
//      collider. Reports are read after the step (Box2D is locked during it) and a report whose
//      collider was switched off by an earlier handler is dropped. A handler that throws drops nothing
//      else: the delivery goes on and the first error leaves the step after it (StepErrors.h).
// A collider switched off, on an object deactivated or destroyed, reports no exit; switched on again
// while overlapping it reports a new entry. Colliders of one compound (the same object, or under the
// same rigid body) never report each other.
//
// Bodies: a Rigidbody is a dynamic body with the colliders of its own object as fixtures. Every other
// trigger collider has its own dynamic body that never sleeps (Box2D reports contacts only when a
// dynamic body is involved, and a sleeping one misses its exits); it carries only sensors, so it
// pushes nothing. Every other solid collider is a static wall. Both kinds are placed by hand from
// their transforms every step, so volumes on children of a walking player follow it.
//
// Limits: trigger volumes have no continuous collision, so a teleport or a move farther than a small
// volume's size within one step can pass it unseen. Polygon skins make boxes count as touching within
// about 2 cm. Compounds are decided when a shape is built (re-parenting under a rigid body later does
// not change them).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"

class b2World;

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
    std::size_t OverlapCount() const { return _overlaps.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    class ContactFilter;

    struct Overlap {
        Collider* a;  // the one that began taking part first
        Collider* b;
        bool touching;  // seen in the last step
    };
    enum class ReportKind { Enter, Stay, Exit };
    struct Report {
        ReportKind kind;
        Ref<Collider> a, b;
        std::uint64_t serialA, serialB;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void MarkShapeChanged(Collider& collider);

    void FollowTransforms();
    void Build(PhysicsShape& shape);
    void Unbuild(PhysicsShape& shape);
    void RefreshMass(Rigidbody& body);
    void WriteBack();
    std::vector<Report> CollectReports();
    void Deliver(const std::vector<Report>& reports);
    static bool TakesPart(const Collider* collider, std::uint64_t serial);
    static void Notify(const Ref<Collider>& self, const Ref<Collider>& other, ReportKind kind,
                       std::uint64_t selfSerial, std::uint64_t otherSerial, StepErrors& errors);

    World& _world;
    std::unique_ptr<ContactFilter> _filter;
    std::unique_ptr<b2World> _b2World;
    std::vector<std::unique_ptr<PhysicsShape>> _shapes;
    std::vector<Rigidbody*> _rigidbodies;
    std::vector<Overlap> _overlaps;  // in entry order
    std::uint64_t _nextSerial = 1;
};

}  // namespace Engine
