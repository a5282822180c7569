/*
 * Places colliders in a real world and judges their shape on the floor by the trigger reports that
 * a circular probe hears. The first suite puts a tiny probe at one spot, runs a single step and
 * counts the Enter reports. The second walks a larger probe outward, keeps an inside flag from
 * Enter and Exit, and compares it at each step with Box2D's overlap test on shapes built by hand.
 * The last test changes a collider that is already being simulated. The floor is the x-z plane:
 * Vec2 sizes and centres hold x and z, and height plays no part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTestScene.h"

namespace PhysicsTesting {
namespace {

constexpr float kStep = World::kFixedDeltaTime;
// Away from the origin, so that a mix-up of the axes shows.
const Vec3 kBase(10.0f, 0.0f, 5.0f);

struct ShapeCase {
    const char* name;
    std::function<void(World&)> build;  // builds the volume at kBase
    Vec3 probe;                         // relative to kBase
    bool overlaps;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const ShapeCase& value, std::ostream* out) { *out << value.name; }

// Yaw and centre are set after the box is made but before the first frame, so the first step
// already sees the final shape. The centre is in the box's own axes and turns with the yaw.
GameObject& Box(World& world, const Vec2& size, float yaw = 0.0f, const Vec2& center = Vec2(0.0f)) {
    GameObject& object = BoxObject(world, "Volume", kBase, size, true);
    object.GetTransform().SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
    object.GetComponent<Engine::BoxCollider>()->SetCenter(center);
    return object;
}

// The probe's radius of 0.05 counts in each case. The scaled circle grows to radius 2, so 1.8 is
// inside, while the x scale alone would leave it at 1. The 4 by 0.4 box reaches 2 along its length
// and 0.2 across, so 0.5 across misses. At 45 degrees, (1.2, -1.2) lies 1.7 along its length. A
// yaw of 90 takes the centre (2, 0) to (0, -2).
const ShapeCase kShapeCases[] = {
    {"CircleInsideItsEdge", [](World& w) { CircleObject(w, "Volume", kBase, 1.0f, true); }, {0.9f, 0.0f, 0.0f}, true},
    {"CircleOutsideItsEdge", [](World& w) { CircleObject(w, "Volume", kBase, 1.0f, true); }, {0.0f, 0.0f, 1.2f}, false},
    {"HeightIsIgnored", [](World& w) { CircleObject(w, "Volume", kBase, 1.0f, true); }, {0.0f, 25.0f, 0.5f}, true},
    {"CircleScalesWithTheLargerOfXAndZ",
     [](World& w) { CircleObject(w, "Volume", kBase, 1.0f, true).GetTransform().SetLocalScale(Vec3(1.0f, 1.0f, 2.0f)); },
     {1.8f, 0.0f, 0.0f}, true},
    {"BoxAlongX", [](World& w) { Box(w, Vec2(4.0f, 0.4f)); }, {1.8f, 0.0f, 0.0f}, true},
    {"BoxIsThinAlongZ", [](World& w) { Box(w, Vec2(4.0f, 0.4f)); }, {0.0f, 0.0f, 0.5f}, false},
    {"BoxYawed90LiesAlongZ", [](World& w) { Box(w, Vec2(4.0f, 0.4f), 90.0f); }, {0.0f, 0.0f, 1.8f}, true},
    // +yaw turns +z toward +x, so the local x axis turns toward -z.
    {"BoxYawed45RunsTowardMinusZ", [](World& w) { Box(w, Vec2(4.0f, 0.4f), 45.0f); }, {1.2f, 0.0f, -1.2f}, true},
    {"BoxYawed45MissesPlusZ", [](World& w) { Box(w, Vec2(4.0f, 0.4f), 45.0f); }, {1.2f, 0.0f, 1.2f}, false},
    {"CenterTurnsWithYaw", [](World& w) { Box(w, Vec2(1.0f), 90.0f, Vec2(2.0f, 0.0f)); }, {0.0f, 0.0f, -2.0f}, true},
    {"CenterUnturnedIsNotUsed", [](World& w) { Box(w, Vec2(1.0f), 90.0f, Vec2(2.0f, 0.0f)); }, {2.0f, 0.0f, 0.0f}, false},
    {"CenterAlongZ", [](World& w) { Box(w, Vec2(1.0f), 0.0f, Vec2(0.0f, -2.0f)); }, {0.0f, 0.0f, -2.0f}, true},
    {"ParentScaleGrowsTheBox",
     [](World& w) {
         GameObject& parent = w.CreateObject("Parent");
         parent.GetTransform().SetLocalScale(Vec3(3.0f));
         // The 1 by 1 box must come out 3 by 3 under this parent and reach 1.5 from its middle;
         // unscaled it would reach 0.5 and miss the probe at 1.3.
         Engine::Transform& box = Box(w, Vec2(1.0f)).GetTransform();
         box.SetParent(&parent.GetTransform(), false);
         // Set again after the parenting, because a local position is read in the parent's space
         // and would land three times as far out.
         box.SetPosition(kBase);
     },
     {1.3f, 0.0f, 1.3f}, true},
    {"NegativeScaleMirrorsTheCenter",
     [](World& w) { Box(w, Vec2(1.0f), 0.0f, Vec2(1.0f, 0.0f)).GetTransform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f)); },
     {-1.0f, 0.0f, 0.0f}, true},
};

class ColliderShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShape, ProbeOverlapsAsTheShapeLiesOnTheFloor) {
    World world;
    GetParam().build(world);
    GameObject& probe = CircleObject(world, "Probe", kBase + GetParam().probe, 0.05f, true);
    // Attached before the first frame, as the Enter report comes once, in the step where the
    // overlap begins.
    auto& log = probe.AddComponent<ReportRecorder>();

    world.Frame(kStep);

    EXPECT_EQ(log.Count("Enter(Volume)"), GetParam().overlaps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PhysicsTest, ColliderShape, testing::ValuesIn(kShapeCases),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// Whether a moving circle touches a volume is decided as Box2D decides it for its sensors, skins
// included, also within a hair of the edge: a probe walks out of each volume in steps of a quarter
// millimetre, and at every step it is inside exactly when Box2D's own overlap test says so.
struct EdgeCase {
    const char* name;
    bool box;
    Vec2 size;  // of the box; x is the circle's radius
    float yaw;
    Vec2 center;
    float heading;  // of the probe's walk, degrees from +x toward +z
};
void PrintTo(const EdgeCase& value, std::ostream* out) { *out << value.name; }

// The walk is 3 m long and must leave each volume on the way. Skins aside, the circle is left at 1
// + 0.3 = 1.3, the square's side at 0.5 + 0.3 = 0.8 and its corner at 0.71 + 0.3 = 1.01. The
// longest way is along the turned box: 0.5 + 2 + 0.3 = 2.8.
const EdgeCase kEdgeCases[] = {
    {"CircleVolume", false, Vec2(1.0f, 0.0f), 0.0f, Vec2(0.0f), 37.0f},
    {"BoxAcrossItsSide", true, Vec2(1.0f, 1.0f), 0.0f, Vec2(0.0f), 0.0f},
    {"BoxPastItsCorner", true, Vec2(1.0f, 1.0f), 0.0f, Vec2(0.0f), 45.0f},
    {"TurnedBoxWithACenter", true, Vec2(4.0f, 0.4f), 30.0f, Vec2(0.5f, 0.2f), 200.0f},
    {"TurnedBoxAlongItsLength", true, Vec2(4.0f, 0.4f), 30.0f, Vec2(0.5f, 0.2f), -30.0f},
};

class ShapeEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(ShapeEdge, AProbeIsInsideExactlyWhereBox2DSaysTheShapesOverlap) {
    const EdgeCase& c = GetParam();
    constexpr float kProbeRadius = 0.3f;
    World world;
    GameObject& volume = c.box ? Box(world, c.size, c.yaw, c.center) : CircleObject(world, "Volume", kBase, c.size.x, true);
    GameObject& probe = CircleObject(world, "Probe", kBase, kProbeRadius, true);
    auto& log = probe.AddComponent<ReportRecorder>();

    // The volume as the physics places it: world x and z, an angle of minus the yaw.
    b2PolygonShape polygon;
    // SetAsBox takes half sizes. The centre goes into the polygon itself, so the volume's
    // transform below turns it together with the box.
    polygon.SetAsBox(c.size.x * 0.5f, c.size.y * 0.5f, b2Vec2(c.center.x, c.center.y), 0.0f);
    b2CircleShape round;
    round.m_radius = c.size.x;
    const b2Shape& shape = c.box ? static_cast<const b2Shape&>(polygon) : round;
    const Vec3 forward = volume.GetTransform().Rotation() * Engine::Vec3s::Forward;
    // The sign flips because a positive Box2D angle turns x toward its second axis, here z, while
    // a positive yaw turns x toward -z.
    const b2Transform atVolume(b2Vec2(kBase.x, kBase.z), b2Rot(-std::atan2(forward.x, forward.z)));
    b2CircleShape probeShape;
    probeShape.m_radius = kProbeRadius;

    const float heading = glm::radians(c.heading);
    const Vec3 direction(std::cos(heading), 0.0f, std::sin(heading));
    bool inside = false;
    for (int i = 0; i < 12000; ++i) {
        // Worked out from the step number instead of added up, so rounding errors do not grow
        // along the walk.
        const Vec3 at = kBase + direction * (0.00025f * static_cast<float>(i));
        probe.GetTransform().SetPosition(at);
        world.Frame(kStep);
        // Take empties the log, so each pass sees the reports of its own step. Stay entries leave
        // the flag as it is.
        for (const std::string& entry : log.Take()) {
            if (entry == "Enter(Volume)") inside = true;
            if (entry == "Exit(Volume)") inside = false;
        }
        const Vec3 placed = probe.GetTransform().Position();
        const b2Transform atProbe(b2Vec2(placed.x, placed.z), b2Rot(0.0f));
        const bool expected = b2TestOverlap(&shape, 0, &probeShape, 0, atVolume, atProbe);
        // An ASSERT, so that a mismatch ends the walk instead of failing again at thousands of
        // later steps.
        ASSERT_EQ(inside, expected) << "at step " << i << ", " << 0.00025f * static_cast<float>(i) << " m out";
    }
    EXPECT_FALSE(inside) << "the walk ends outside";
}

INSTANTIATE_TEST_SUITE_P(PhysicsTest, ShapeEdge, testing::ValuesIn(kEdgeCases),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(PhysicsTest, ShapeSettingsChangedWhileTakingPartApplyFromTheNextStep) {
    struct Change {
        const char* name;
        std::function<void(GameObject&)> apply;
    };
    // Before the change the centres are 0.9 apart and the radii add up to 0.55. A radius of 1, or
    // a scale of 2, raises that sum to 1.05; moving the centre or the object by 0.5 cuts the
    // distance to 0.4. Each change alone is enough to make them touch.
    const Change changes[] = {
        {"radius", [](GameObject& v) { v.GetComponent<Engine::CircleCollider>()->SetRadius(1.0f); }},
        {"center", [](GameObject& v) { v.GetComponent<Engine::CircleCollider>()->SetCenter(Vec2(0.5f, 0.0f)); }},
        {"scale", [](GameObject& v) { v.GetTransform().SetLocalScale(Vec3(2.0f)); }},
        {"position", [](GameObject& v) { v.GetTransform().SetPosition(Vec3(0.5f, 0.0f, 0.0f)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        World world;
        GameObject& volume = CircleObject(world, "Volume", Vec3(0.0f), 0.5f, true);
        GameObject& probe = CircleObject(world, "Probe", Vec3(0.9f, 0.0f, 0.0f), 0.05f, false);
        auto& log = probe.AddComponent<ReportRecorder>();
        // Lets both colliders enter the simulation with their old shapes first; otherwise the
        // change would only be part of their creation.
        world.RunFrames(2, kStep);
        ASSERT_EQ(log.log.size(), 0u);

        change.apply(volume);
        world.Frame(kStep);
        EXPECT_EQ(log.Count("Enter(Volume)"), 1);
    }
}

}  // namespace
}  // namespace PhysicsTesting
