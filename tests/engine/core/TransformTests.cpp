// Euler conventions, world placement through the hierarchy, re-parenting and sibling order, and the
// cached world placement never read stale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "base/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include "base/Errors.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Both tolerances are absolute. Angles are in degrees and are allowed ten times the error of
// positions and scales, since they are recovered from a rotation.
constexpr float kEpsilon = 1e-4f;
constexpr float kAngleEpsilon = 1e-3f;

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float epsilon = kEpsilon) {
    // The tolerance applies to each axis separately, not to the distance between the points. A NaN
    // in either vector fails the comparison, so a broken placement cannot pass as near.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(epsilon)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Angles read back in [0, 360); 359.9999 and 0 are the same angle, so compare around the circle.
::testing::AssertionResult NearAngles(const Vec3& actual, const Vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        if (actual[i] < 0.0f || actual[i] >= 360.0f)
            return ::testing::AssertionFailure() << "component " << i << " = " << actual[i] << " is outside [0, 360)";
        // Takes the shorter way round the circle. With 359.9995 read and 0 expected, d is 359.9995
        // and 360 - d is 0.0005, which is within the tolerance.
        const float d = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
        if (std::min(d, 360.0f - d) > kAngleEpsilon)
            return ::testing::AssertionFailure() << "component " << i << ": " << actual[i] << " is not " << expected[i];
    }
    return ::testing::AssertionSuccess();
}

// A quaternion and its negation describe the same rotation, hence the absolute value. Both
// arguments must have unit length, because the dot product is then the cosine of half the angle
// between them; the threshold lets through a difference of roughly 0.16 degrees.
bool SameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

TEST(EngineTransform, EulerAnglesReadBackNormalised) {
    struct Case {
        Vec3 set;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 350}, {10, 200, 350}},
        {{0, -15, 0}, {0, 345, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 810, -720}, {0, 90, 0}},
        {{-89, 10, 20}, {271, 10, 20}},
        {{100, 0, 0}, {80, 180, 180}},  // pitch past the vertical reads back as the equivalent below it
        {{90, 30, 0}, {90, 30, 0}},      // straight down: the turn is reported about y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")");
        // The angles that come back may differ from those set, as 100 about x shows, so two things
        // are checked: the numbers follow the convention, and they still build the same rotation.
        const Vec3 read = ToEuler(FromEuler(c.set));
        EXPECT_TRUE(NearAngles(read, c.expected));
        EXPECT_TRUE(SameRotation(FromEuler(read), FromEuler(c.set)));
    }
    // Floats near 360 are about 0.00003 apart, so adding 360 to this angle rounds to exactly 360.
    // That result lies outside [0, 360) and has to be folded to 0.
    EXPECT_EQ(NormalizeAngle(-1e-6f), 0.0f) << "a tiny negative angle must not read as 360";
    EXPECT_EQ(NormalizeAngle(360.0f), 0.0f);
    EXPECT_FALSE(std::signbit(NormalizeAngle(-0.0f))) << "-0 reads as 0, not -0";
    // EXPECT_EQ treats 0 and -0 as equal, so the sign bit is tested directly, here on the three
    // angles of the identity rotation.
    const Vec3 identity = ToEuler(kIdentityRotation);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::signbit(identity[i])) << "component " << i;
}

TEST(EngineTransform, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vec3 euler;
        Vec3 direction;
        Vec3 expected;
    };
    // The last two cases separate the orders. For {90, 90, 0}, x first pitches forward to down and
    // y leaves it there; y first would give right, which x does not move. For {90, 0, 90}, z first
    // lifts right to up and x then tips up to forward; x first would leave right alone and end at
    // up.
    const Case cases[] = {
        {{0, 90, 0}, Vec3s::Forward, Vec3s::Right},  // +90 about y turns forward into right
        {{0, 90, 0}, Vec3s::Right, -Vec3s::Forward},
        {{90, 0, 0}, Vec3s::Forward, -Vec3s::Up},  // +x pitches the nose down
        {{0, 0, 90}, Vec3s::Right, Vec3s::Up},
        {{90, 90, 0}, Vec3s::Forward, -Vec3s::Up},    // x before y
        {{90, 0, 90}, Vec3s::Right, Vec3s::Forward},  // z before x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(Near(FromEuler(c.euler) * c.direction, c.expected));
    }
}

// Gives each test a fresh world. Make returns a reference to a transform that belongs to the
// world, so it is valid only while its object lives there; without a parent argument the object
// becomes a root.
class EngineTransformTree : public ::testing::Test {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return world.CreateObject(name, parent).GetTransform();
    }
    World world;
};

TEST_F(EngineTransformTree, WorldPlacementComposesThroughTheParents) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalEulerAngles({0, -15, 0});

    // Scale, then rotation, then translation: the local (0, 0, 1) is doubled to (0, 0, 2), turned
    // by 90 about y to (2, 0, 0) and moved by 10 to (12, 0, 0). The y angles add up to 90 - 15 =
    // 75.
    EXPECT_TRUE(Near(child.Position(), {12, 0, 0}));
    EXPECT_TRUE(NearAngles(child.EulerAngles(), {0, 75, 0}));
    EXPECT_TRUE(NearAngles(child.LocalEulerAngles(), {0, 345, 0}));
    EXPECT_TRUE(Near(child.Forward(), FromEuler({0, 75, 0}) * Vec3s::Forward));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.Position()), {0, 0, 1}));
    EXPECT_TRUE(Near(parent.TransformPoint({0, 0, 1}), child.Position()));

    // World setters are turned back into local values. The offset from the parent is (0, 5, 0),
    // which the turn about y leaves alone and the scale of 2 halves to 2.5. Likewise a world angle
    // of 180 below becomes 180 - 90 = 90.
    child.SetPosition({10, 5, 0});
    EXPECT_TRUE(Near(child.Position(), {10, 5, 0}));
    EXPECT_TRUE(Near(child.LocalPosition(), {0, 2.5f, 0}));
    child.SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(NearAngles(child.LocalEulerAngles(), {0, 90, 0}));
}

TEST_F(EngineTransformTree, LossyScaleMultipliesTheScalesAlongTheChain) {
    Transform& parent = Make("Parent");
    parent.SetLocalScale({2, 3, 4});
    Transform& child = Make("Child", &parent);
    child.SetLocalScale({0.5f, 1, 2});
    EXPECT_TRUE(Near(child.LossyScale(), {1, 3, 8}));

    // A turned parent turns the child's axes with it; without skew the scale still reads per axis.
    Transform& turned = Make("Turned");
    turned.SetLocalEulerAngles({0, 90, 0});
    turned.SetLocalScale({2, 1, 1});
    Transform& inner = Make("Inner", &turned);
    inner.SetLocalScale({1, 3, 1});
    // The turn lies outside both scales in the chain, so they multiply axis by axis: 2 * 1, 1 * 3
    // and 1 * 1.
    EXPECT_TRUE(Near(inner.LossyScale(), {2, 3, 1}));
}

TEST_F(EngineTransformTree, SetParentKeepsTheWorldPlacementUnlessToldOtherwise) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = Make("Kept");
    kept.SetLocalPosition({10, 0, 4});
    kept.SetLocalEulerAngles({0, 30, 0});
    // The local values are worked out anew so that the world ones stand still. The offset from the
    // parent is (0, 0, 4); undoing the 90 degree turn gives (-4, 0, 0) and halving it gives (-2,
    // 0, 0). The angle becomes 30 - 90 = -60, read as 300, and the scale 1 / 2.
    kept.SetParent(&parent);
    EXPECT_EQ(kept.Parent(), &parent);
    EXPECT_TRUE(Near(kept.Position(), {10, 0, 4}));
    EXPECT_TRUE(NearAngles(kept.EulerAngles(), {0, 30, 0}));
    EXPECT_TRUE(Near(kept.LossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(kept.LocalPosition(), {-2, 0, 0}));
    EXPECT_TRUE(NearAngles(kept.LocalEulerAngles(), {0, 300, 0}));
    EXPECT_TRUE(Near(kept.LocalScale(), {0.5f, 0.5f, 0.5f}));

    kept.SetParent(nullptr);  // back to the root, still in place
    EXPECT_EQ(kept.Parent(), nullptr);
    EXPECT_TRUE(Near(kept.LocalPosition(), {10, 0, 4}));
    EXPECT_TRUE(Near(kept.LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(NearAngles(kept.LocalEulerAngles(), {0, 30, 0}));

    Transform& local = Make("Local");
    local.SetLocalPosition({0, 0, 1});
    // With false the local values are kept and the object jumps in the world, to the same (12, 0,
    // 0) that a child created under such a parent has.
    local.SetParent(&parent, false);
    EXPECT_TRUE(Near(local.LocalPosition(), {0, 0, 1}));
    EXPECT_TRUE(Near(local.LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(local.Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(local.LossyScale(), {2, 2, 2}));

    // The two roots are Parent and Kept, which went back to the root above; Local has left the
    // root list for the parent's children.
    EXPECT_EQ(world.RootTransforms().size(), 2u);
    EXPECT_EQ(parent.ChildCount(), 1u);
    EXPECT_TRUE(local.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(local));
    // Accepting this would close a loop, and a walk from either transform up to its root would not
    // end.
    EXPECT_THROW(parent.SetParent(&local), Cradlewick::Model::InvalidOperationError) << "a parent under its own child";
}

// Dividing by a zero scale yields infinity or NaN, which would then stick in the stored local
// values even after the parent has a size again.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unlocked things grow from scale 0: what is placed under them meanwhile keeps finite local values and
// stands where it was placed once the parent has grown to its full size.
TEST_F(EngineTransformTree, PlacementUnderAZeroScaleParentLandsOnceTheParentGrows) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({0, 0, 0});

    Transform& moved = Make("Moved");
    moved.SetLocalPosition({3, 1, 2});
    moved.SetLocalEulerAngles({0, 30, 0});
    moved.SetLocalScale({2, 2, 2});
    // Keeping the placement needs the inverse of a scale of 0, and such an axis is inverted as if
    // it were 1. The local scale therefore stays 2, and the local position is the offset turned
    // back but not divided. These values are exact once the parent reaches a scale of 1, which is
    // what the checks below rely on.
    moved.SetParent(&parent);

    // Covers the other route: this object starts under the flattened parent and is placed through
    // the world setters instead of being re-parented.
    Transform& placed = Make("Placed", &parent);
    placed.SetPosition({4, 5, 6});
    placed.SetEulerAngles({0, 45, 0});

    for (const Transform* t : {&moved, &placed}) {
        SCOPED_TRACE(t->GetGameObject().Name());
        EXPECT_TRUE(Finite(t->LocalPosition()));
        EXPECT_TRUE(Finite(t->LocalScale()));
        EXPECT_TRUE(Finite(t->Position()));
        EXPECT_TRUE(Finite(parent.InverseTransformPoint({1, 2, 3})));
    }
    EXPECT_TRUE(Near(placed.Position(), {10, 0, 0})) << "collapsed onto the parent while it has no size";

    parent.SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Near(moved.Position(), {3, 1, 2}));
    EXPECT_TRUE(NearAngles(moved.EulerAngles(), {0, 30, 0}));
    EXPECT_TRUE(Near(moved.LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(placed.Position(), {4, 5, 6}));
    EXPECT_TRUE(NearAngles(placed.EulerAngles(), {0, 45, 0}));

    // One flat axis only: the other axes invert as usual.
    parent.SetLocalScale({2, 0, 2});
    placed.SetPosition({10, 3, 2});
    // The offset from the parent is (0, 3, 2). Undoing the turn gives (-2, 3, 0), x and z are
    // divided by 2, and the flat y axis is divided by 1, so the 3 is kept.
    EXPECT_TRUE(Near(placed.LocalPosition(), {-1, 3, 0}));
}

TEST_F(EngineTransformTree, SiblingOrderCanBeChanged) {
    Transform& parent = Make("Parent");
    Transform& a = Make("A", &parent);
    Transform& b = Make("B", &parent);
    Transform& c = Make("C", &parent);
    // Joins the children's one-letter names in list order, so a whole sibling order can be
    // compared with one short string.
    auto order = [&] {
        std::string names;
        for (const Transform* t : parent.Children()) names += t->GetGameObject().Name();
        return names;
    };
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(c.SiblingIndex(), 2u);

    c.SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(c.SiblingIndex(), 0u);
    EXPECT_EQ(&parent.GetChild(0), &c);
    // The index is the place the object ends up in, counted with the object itself already taken
    // out: CAB without A is CB, and A at 2 gives CBA.
    a.SetSiblingIndex(2);
    EXPECT_EQ(order(), "CBA");
    b.SetSiblingIndex(99);  // past the end: last
    EXPECT_EQ(order(), "CAB");
    c.SetAsLastSibling();
    EXPECT_EQ(order(), "ABC");

    // Root objects have an order too.
    Transform& other = Make("Other");
    EXPECT_EQ(other.SiblingIndex(), 1u);
    other.SetAsFirstSibling();
    EXPECT_EQ(world.RootTransforms().front(), &other);
    EXPECT_EQ(parent.SiblingIndex(), 1u);
}

TEST_F(EngineTransformTree, LookAtTurnsTheForwardAxisTowardTheTarget) {
    struct Case {
        Vec3 position;
        Vec3 target;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 5}},
        {{1, 0, 0}, {2, 0, 0}},
        {{0, 0, 0}, {-3, 0, -3}},
        {{0, 1, 0}, {4, 5, 6}},
        {{0, 0, 0}, {0, 10, 0}},  // straight up: the up axis cannot stay up, but forward still aims
    };
    Transform& parent = Make("Parent");
    parent.SetLocalEulerAngles({10, 70, 20});  // aiming works in world space under any parent
    Transform& looker = Make("Looker", &parent);
    // The same object is aimed again and again without being reset, so the result must depend on
    // the target and the position, not on the rotation left by the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target (" << c.target.x << ", " << c.target.y << ", " << c.target.z << ")");
        looker.SetPosition(c.position);
        looker.LookAt(c.target);
        EXPECT_TRUE(Near(looker.Forward(), glm::normalize(c.target - c.position)));
        // A level right axis means the object does not lean to a side. That would also hold upside
        // down, so the next check asks for an up axis that does not point below the horizon;
        // looking straight up leaves its y at about 0, hence the tolerance.
        EXPECT_NEAR(glm::dot(looker.Right(), Vec3s::Up), 0.0f, kEpsilon) << "no roll";
        EXPECT_GE(looker.Up().y, -kEpsilon);
    }
    const Quat before = looker.Rotation();
    // The direction to its own position has length zero and cannot be normalised, so the rotation
    // has to be left as it was.
    looker.LookAt(looker.Position());  // nowhere to look: unchanged
    EXPECT_TRUE(SameRotation(looker.Rotation(), before));
}

// --- the cached world placement ------------------------------------------------------------------

// The world placement worked out again from the local values alone, as a check on the cache.
Mat4 ReferenceLocalToWorld(const Transform& t) {
    // Read from right to left: scale first, then rotate, then translate. It uses just the local
    // getters and the parent link, so a stale cached world value cannot slip into the reference.
    const Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                       glm::scale(Mat4(1.0f), t.LocalScale());
    return t.Parent() ? ReferenceLocalToWorld(*t.Parent()) * local : local;
}

// Multiplies the rotations on their own, parent on the left, instead of extracting them from the
// matrix, which also contains the scales and is degenerate when one of them is 0.
Quat ReferenceRotation(const Transform& t) {
    return t.Parent() ? ReferenceRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

::testing::AssertionResult MatchesReference(const Transform& t) {
    const Mat4 expected = ReferenceLocalToWorld(t);
    const Mat4 actual = t.LocalToWorld();
    // Matrices are indexed by column first, so c is the column and r the row, and column 3 holds
    // the translation that the position check below reads.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(actual[c][r] - expected[c][r]) > kEpsilon)
                return ::testing::AssertionFailure() << t.GetGameObject().Name() << ": matrix [" << c << "][" << r
                                                     << "] is " << actual[c][r] << ", not " << expected[c][r];
    if (!Near(t.Position(), Vec3(expected[3]))) return ::testing::AssertionFailure() << t.GetGameObject().Name() << ": position";
    if (!SameRotation(t.Rotation(), ReferenceRotation(t)))
        return ::testing::AssertionFailure() << t.GetGameObject().Name() << ": rotation";
    // Round trip through the inverse where there is one (a flat scale inverts as 1 instead).
    const Vec3 probe{0.3f, -1.0f, 2.0f};
    // A flat scale makes the determinant 0 and squeezes different points onto one, so the probe
    // could not be recovered. The guard skips the round trip there, while the matrix, position and
    // rotation are still compared.
    if (std::abs(glm::determinant(expected)) > 1e-6f && !Near(t.InverseTransformPoint(Vec3(expected * glm::vec4(probe, 1.0f))), probe))
        return ::testing::AssertionFailure() << t.GetGameObject().Name() << ": inverse";
    return ::testing::AssertionSuccess();
}

// grandparent > parent > {child > grandchild, sibling}, and a spare root to move things under. Every
// placement is read first, so each change below lands on a warm cache.
class EngineTransformCache : public EngineTransformTree {
protected:
    // The members below are initialised before this body runs, and the world in the base class
    // before them, so the whole tree exists when the values are set. The body only writes: reading
    // the placements first is left to the tests.
    EngineTransformCache() {
        grandparent.SetLocalPosition({1, 2, 3});
        grandparent.SetLocalEulerAngles({0, 40, 0});
        parent.SetLocalPosition({0, 1, 2});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 0, 0});
        child.SetLocalEulerAngles({10, 0, 0});
        grandchild.SetLocalPosition({0, 0, 1});
        sibling.SetLocalPosition({-1, 0, 0});
        spare.SetLocalPosition({5, 0, -5});
        spare.SetLocalEulerAngles({0, -90, 0});
        spare.SetLocalScale({0.5f, 1, 1});
    }

    // Lists parents before their children and returns the same order on each call, which lets a
    // test match entries by index. It must not be used once one of the six objects has been
    // destroyed.
    std::vector<Transform*> All() { return {&grandparent, &parent, &child, &grandchild, &sibling, &spare}; }

    // Members are initialised in the order they are declared, and each Make call takes the address
    // of a parent made earlier, so a parent has to stay above its children here.
    Transform& grandparent = Make("grandparent");
    Transform& parent = Make("parent", &grandparent);
    Transform& child = Make("child", &parent);
    Transform& grandchild = Make("grandchild", &child);
    Transform& sibling = Make("sibling", &parent);
    Transform& spare = Make("spare");
};

TEST_F(EngineTransformCache, EveryChangeReachesTheWholeSubtree) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The changes pile up on one tree, so their order matters: restoring the parent's scale needs
    // the zero before it, and moving the spare carries the parent's tree only after the parent was
    // put under it.
    const Case cases[] = {
        {"grandparent local position", [&] { grandparent.SetLocalPosition({-4, 0, 7}); }},
        {"grandparent local rotation", [&] { grandparent.SetLocalRotation(FromEuler({20, 10, 5})); }},
        {"grandparent local euler", [&] { grandparent.SetLocalEulerAngles({0, 200, 0}); }},
        {"grandparent local scale", [&] { grandparent.SetLocalScale({1, 3, 0.5f}); }},
        {"grandparent world position", [&] { grandparent.SetPosition({9, 9, 9}); }},
        {"parent world rotation", [&] { parent.SetRotation(FromEuler({0, 0, 30})); }},
        {"parent euler angles", [&] { parent.SetEulerAngles({5, 5, 5}); }},
        {"parent looks at", [&] { parent.LookAt({0, 10, 0}); }},
        {"child world position", [&] { child.SetPosition({0, 0, 0}); }},
        {"parent scale to zero", [&] { parent.SetLocalScale({0, 0, 0}); }},
        {"parent scale back", [&] { parent.SetLocalScale({1, 1, 1}); }},
        {"child under the spare, placement kept", [&] { child.SetParent(&spare); }},
        {"child under the spare, local kept", [&] { child.SetParent(&spare, false); }},
        {"child back under the parent, local kept", [&] { child.SetParent(&parent, false); }},
        {"spare moves with nothing of the tree under it", [&] { spare.SetLocalPosition({0, 3, 0}); }},
        {"parent to the root, local kept", [&] { parent.SetParent(nullptr, false); }},
        {"parent under the spare", [&] { parent.SetParent(&spare, false); }},
        {"spare moves the parent's tree", [&] { spare.SetLocalEulerAngles({0, 10, 80}); }},
        {"sibling order changes", [&] { child.SetAsLastSibling(); }},
        {"root order changes", [&] { spare.SetAsFirstSibling(); }},
        {"two changes between reads", [&] {
             spare.SetLocalPosition({1, 1, 1});
             parent.SetLocalPosition({2, 2, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Transform* t : All()) ASSERT_TRUE(MatchesReference(*t)) << "before";  // warms every cache
        std::vector<std::pair<std::uint32_t, Mat4>> before;
        // Counts and matrices are noted after the warming reads, so a difference found later comes
        // from the change itself.
        for (Transform* t : All()) before.emplace_back(t->ChangeCount(), t->LocalToWorld());
        c.change();
        // The deepest first, so that the reads do not refresh the ancestors on the way down.
        EXPECT_TRUE(MatchesReference(grandchild));
        for (Transform* t : All()) EXPECT_TRUE(MatchesReference(*t));
        // Readers that skip a transform while its change count stands must miss no change.
        for (std::size_t i = 0; i < All().size(); ++i) {
            const Transform& t = *All()[i];
            // The matrices are compared exactly, since a reader that skips work would miss even a
            // tiny change. The check runs one way: a count may move while the matrix stays the
            // same, but a changed matrix needs a changed count.
            if (t.LocalToWorld() != before[i].second) {
                EXPECT_NE(t.ChangeCount(), before[i].first) << t.GetGameObject().Name();
            }
        }
    }
}

TEST_F(EngineTransformCache, ReadsLeaveTheChangeCountAsItIs) {
    for (Transform* t : All()) {
        const std::uint32_t count = t->ChangeCount();
        // The fixture has written values without reading them, so the first round may have to
        // compute the placement and the second can find it ready. Neither may count as a change.
        for (int i = 0; i < 2; ++i) {
            t->LocalToWorld();
            t->WorldToLocal();
            t->LossyScale();
            EXPECT_EQ(t->ChangeCount(), count) << t->GetGameObject().Name();
        }
    }
    // A count read while the subtree is stale still moves with the next change.
    grandparent.SetLocalPosition({0, 0, 1});
    // No world placement is read between the two moves, so the grandchild is already out of date
    // when the second one comes. Marking that stops at transforms known to be stale must still
    // move the count.
    const std::uint32_t stale = grandchild.ChangeCount();
    grandparent.SetLocalPosition({0, 0, 2});
    EXPECT_NE(grandchild.ChangeCount(), stale);
}

// Writing back what a transform holds already (bit for bit) is no change; a zero of the other sign is.
TEST_F(EngineTransformCache, SettingTheSameValueAgainIsNoChange) {
    for (Transform* t : All()) {
        const std::uint32_t count = t->ChangeCount();
        // Setting a value usually means a change for the whole subtree; writing back the very same
        // bits must leave the count alone, or readers would redo their work for nothing.
        t->SetLocalPosition(t->LocalPosition());
        t->SetLocalRotation(t->LocalRotation());
        t->SetLocalScale(t->LocalScale());
        EXPECT_EQ(t->ChangeCount(), count) << t->GetGameObject().Name();
        EXPECT_TRUE(MatchesReference(*t)) << t->GetGameObject().Name();
    }
    grandparent.SetLocalPosition({0.0f, 1.0f, 2.0f});
    const std::uint32_t count = grandchild.ChangeCount();
    // 0 and -0 compare equal as floats, so a test with == would drop this write. The sign bit
    // below shows that it was stored, and the grandchild's count that it was passed down.
    grandparent.SetLocalPosition({-0.0f, 1.0f, 2.0f});
    EXPECT_TRUE(std::signbit(grandparent.LocalPosition().x));
    EXPECT_NE(grandchild.ChangeCount(), count);
}

// Each world read can fill the cache on its own; each must see a change made after another read.
TEST_F(EngineTransformCache, EachKindOfReadSeesAChangeMadeAfterAnother) {
    struct Read {
        const char* name;
        std::function<Vec3(const Transform&)> read;
    };
    const Read reads[] = {
        {"position", [](const Transform& t) { return t.Position(); }},
        {"forward", [](const Transform& t) { return t.Forward(); }},
        {"lossy scale", [](const Transform& t) { return t.LossyScale(); }},
        {"transform point", [](const Transform& t) { return t.TransformPoint({1, 2, 3}); }},
        {"inverse point", [](const Transform& t) { return t.InverseTransformPoint({4, -1, 7}); }},
        {"inverse vector", [](const Transform& t) { return t.InverseTransformVector({4, -1, 7}); }},
    };
    for (const Read& first : reads) {
        // Pairs each read with every one in the table, itself included, which makes 36
        // combinations.
        for (const Read& then : reads) {
            SCOPED_TRACE(testing::Message() << first.name << " then " << then.name);
            // Together with the rotation reset at the end of the loop, this brings the grandparent
            // back to its starting state. Without it the next pair would write the values already
            // held and there would be no change to see.
            grandparent.SetLocalScale({1, 1, 1});
            first.read(grandchild);
            const Vec3 before = then.read(grandchild);
            grandparent.SetLocalScale({2, 1, 3});  // moves, turns and scales everything below it
            grandparent.SetLocalRotation(FromEuler({0, 90, 0}));
            // This read may refresh the cache after the change. If it refreshed just the part it
            // needs and marked everything as fresh, the second read would return its old value.
            first.read(grandchild);
            // One differing axis is enough here, because Near needs all three to agree. The new
            // scale and turn are chosen to alter the result of each read in the table.
            EXPECT_FALSE(Near(then.read(grandchild), before)) << "read stale";
            EXPECT_TRUE(MatchesReference(grandchild));
            grandparent.SetLocalRotation(FromEuler({0, 40, 0}));
        }
    }
}

TEST_F(EngineTransformCache, ObjectsCreatedDestroyedAndReloadedReadTheirOwnPlacement) {
    for (Transform* t : All()) ASSERT_TRUE(MatchesReference(*t));
    // The object goes at the end of the frame, so a frame is run before the children are counted.
    // The fixture's reference to it is dangling from then on, which is why All() is not called
    // again.
    world.Destroy(child.GetGameObject());
    world.Frame(0.02f);
    ASSERT_EQ(parent.ChildCount(), 1u);
    grandparent.SetLocalPosition({0, -3, 0});
    EXPECT_TRUE(MatchesReference(sibling));
    // New objects, possibly where the destroyed ones were, start from their own placement.
    Transform& added = Make("added", &sibling);
    added.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(MatchesReference(added));
    // Transforms the point with a fourth component of 1, so that the translation applies, and
    // thereby checks the new child against its parent's reference alone.
    EXPECT_TRUE(Near(added.Position(), Vec3(ReferenceLocalToWorld(sibling) * glm::vec4(0, 1, 0, 1))));

    world.UnloadScene();
    // From here on the loop uses only objects it has made itself. The leaf's x is the loop index,
    // so a placement left over from the round before would be off by one.
    for (int i = 0; i < 4; ++i) {
        Transform& root = Make("root");
        EXPECT_TRUE(Near(root.Position(), Vec3s::Zero));
        EXPECT_TRUE(Near(root.LossyScale(), Vec3s::One));
        Transform& leaf = Make("leaf", &root);
        leaf.SetLocalPosition({float(i), 0, 0});
        EXPECT_TRUE(Near(leaf.Position(), {float(i), 0, 0}));
        // The leaf has just been read, so its placement is cached when the root moves, and the new
        // z has to reach it.
        root.SetLocalPosition({0, 0, 1});
        EXPECT_TRUE(Near(leaf.Position(), {float(i), 0, 1}));
    }
}

}  // namespace
}  // namespace Engine
