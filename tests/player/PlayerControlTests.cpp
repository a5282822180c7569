/*
 * Holds and releases a simulated stick, runs frames and checks what reaches the player: the body's
 * velocity, the animator's speed, the model's facing and the position. In a frame the physics step
 * comes first and the update that reads the stick second. Velocity, speed and facing can therefore
 * be checked after one frame, while a new velocity moves the body only from the next one. The
 * later tests add furniture or another agent to see what stops the walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/nav/NavTestWorld.h"
#include "PlayerTestScene.h"

namespace PlayerTesting {
namespace {

using Engine::JoystickDriver;

// The default tolerance suits values set in a single frame. Positions add up many steps, so checks
// on them pass a wider one.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// This is the share of full deflection from 0 to 1 that the animation gets, not metres per second,
// so speed upgrades leave it alone.
float Speed(const PlayerScene& scene) { return scene.animator->GetFloat(PlayerAnimation::AnimationParams::Speed); }

// The smallest x whose (x, 0) the engine does not take for the zero vector: x² reaches 9.99999944e-11.
float SmallestMovingDeflection() {
    // The square root is rounded and may land on either side of the limit. The first loop climbs
    // until the square reaches it, the second steps back down while the next smaller number still
    // does. The result passes, and its lower neighbour does not.
    float x = std::sqrt(Engine::kVectorEqualitySqr);
    while (x * x < Engine::kVectorEqualitySqr) x = std::nextafter(x, 1.0f);
    while (std::nextafter(x, 0.0f) * std::nextafter(x, 0.0f) >= Engine::kVectorEqualitySqr) x = std::nextafter(x, 0.0f);
    return x;
}

// Runs a test's action in its every-frame update (created after the player, so it runs after it).
class UpdateHook final : public Engine::Component {
public:
    std::function<void()> onUpdate;

protected:
    void OnUpdate(float) override {
        // Calling an empty std::function throws, so a hook without an action has to be skipped.
        if (onUpdate) onUpdate();
    }
};

class PlayerControlTest : public testing::Test {
protected:
    // The order of these three matters: the scene is loaded into the world and the thumb is bound
    // to the scene's joystick, each needing the one before it.
    Engine::World world;
    PlayerScene scene = LoadPlayerScene(world);
    JoystickDriver thumb{*scene.joystick};
};

// One row of the table: the stick and the upgrade rate go in, the rest is expected. The stick's y
// becomes the world's z, and modelForward has length 1 however slight the deflection.
struct Deflection {
    const char* name;
    Vec2 stick;
    float rate;
    Vec3 velocity;
    float speed;
    bool moving;
    Vec3 modelForward;
};
// GoogleTest finds this through the type's namespace and prints the row's name in failures instead
// of its bytes.
void PrintTo(const Deflection& d, std::ostream* out) { *out << d.name; }

// The base speed is 5. For the half deflection down left, -0.3 * 5 * 1.3 = -1.95 and -0.4 * 5 *
// 1.3 = -2.6, the speed is the length 0.5, and the facing is the stick divided by 0.5. Past the
// rim, (30, 40) has length 50 and is cut to (0.6, 0.8), which gives 3 and 4.
const Deflection kDeflections[] = {
    {"FullRight", {1.0f, 0.0f}, 1.0f, {5.0f, 0.0f, 0.0f}, 1.0f, true, {1.0f, 0.0f, 0.0f}},
    {"HalfUp", {0.0f, 0.5f}, 1.0f, {0.0f, 0.0f, 2.5f}, 0.5f, true, {0.0f, 0.0f, 1.0f}},
    {"FullRightAtTheLastUpgrade", {1.0f, 0.0f}, 1.3f, {6.5f, 0.0f, 0.0f}, 1.0f, true, {1.0f, 0.0f, 0.0f}},
    {"HalfDownLeftAtTheLastUpgrade", {-0.3f, -0.4f}, 1.3f, {-1.95f, 0.0f, -2.6f}, 0.5f, true, {-0.6f, 0.0f, -0.8f}},
    {"PastTheRim", {30.0f, 40.0f}, 1.0f, {3.0f, 0.0f, 4.0f}, 1.0f, true, {0.6f, 0.0f, 0.8f}},
    {"Released", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f, 0.0f}, 0.0f, false, {0.0f, 0.0f, 1.0f}},
};

class PlayerDeflection : public PlayerControlTest, public testing::WithParamInterface<Deflection> {};

TEST_P(PlayerDeflection, TheStickSetsVelocitySpeedAndFacingInFixedWorldAxes) {
    const Deflection& d = GetParam();
    scene.movement->OnModificationUpdate(d.rate);
    // In the released row the stick is never touched at all, so it covers a player nobody has
    // moved yet.
    if (d.stick != Vec2(0.0f)) thumb.Hold(d.stick);
    world.Frame(kFrame);

    ExpectNear(scene.body->Velocity(), d.velocity, 1e-5f);
    EXPECT_NEAR(Speed(scene), d.speed, 1e-6f);
    EXPECT_EQ(scene.movement->IsMoving(), d.moving);
    ExpectNear(scene.model->Forward(), d.modelForward, 1e-5f);
    EXPECT_EQ(scene.player->GetTransform().Rotation(), Engine::kIdentityRotation) << "the body never turns";

    // One second later the player has covered the speed in metres.
    const Vec3 start = scene.player->GetTransform().Position();
    // The first frame has already set the velocity, so all 50 steps of 0.02 s move the body at
    // full speed and add up to one second.
    world.RunFrames(50, kFrame);
    ExpectNear(scene.player->GetTransform().Position() - start, d.velocity, 1e-3f);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(PlayerControlTest, PlayerDeflection, testing::ValuesIn(kDeflections),
                         [](const testing::TestParamInfo<Deflection>& info) { return std::string(info.param.name); });

TEST_F(PlayerControlTest, ADeflectionCountsAsMovementFromASquaredLengthOf9_99999944eMinus11) {
    const float moving = SmallestMovingDeflection();
    const float still = std::nextafter(moving, 0.0f);
    // Confirms that the two neighbouring numbers really lie on either side of the limit. Otherwise
    // the checks below would prove nothing about it.
    ASSERT_GE(moving * moving, 9.99999944e-11f);
    ASSERT_LT(still * still, 9.99999944e-11f);

    thumb.Hold(Vec2{0.0f, still});
    ASSERT_EQ(scene.joystick->Direction(), Vec2(0.0f, still)) << "the widget reports it";
    world.Frame(kFrame);
    EXPECT_FALSE(scene.movement->IsMoving());
    ExpectNear(scene.model->Forward(), Vec3(0.0f, 0.0f, 1.0f));

    // Points away from the starting +z, so that even the slightest counted movement shows as a
    // turn.
    thumb.Hold(Vec2{-moving, 0.0f});
    world.Frame(kFrame);
    EXPECT_TRUE(scene.movement->IsMoving());
    ExpectNear(scene.model->Forward(), Vec3(-1.0f, 0.0f, 0.0f), 1e-4f);  // turned, however slow
    // The deflection is about 1e-5, so the usual tolerance would accept 0 as well. Only a far
    // smaller one shows that the value arrived.
    EXPECT_NEAR(Speed(scene), moving, 1e-12f);
    EXPECT_NEAR(scene.body->Velocity().x, -moving * 5.0f, 1e-12f);
}

TEST_F(PlayerControlTest, AReleasedStickStopsThePlayerOnEveryFrameAndTheModelKeepsItsLastFacing) {
    thumb.Hold(Vec2{0.0f, -1.0f});
    world.RunFrames(5, kFrame);
    thumb.Release();
    for (int frame = 0; frame < 3; ++frame) {
        // Whatever set the body going meanwhile, the released stick stops it again this frame.
        scene.body->SetVelocity(Vec3(1.0f, 0.0f, 1.0f));
        scene.animator->SetFloat("Speed", 0.7f);
        world.Frame(kFrame);
        EXPECT_EQ(scene.body->Velocity(), Vec3(0.0f));
        EXPECT_EQ(Speed(scene), 0.0f);
        EXPECT_FALSE(scene.movement->IsMoving());
        ExpectNear(scene.model->Forward(), Vec3(0.0f, 0.0f, -1.0f));
    }
}

TEST_F(PlayerControlTest, AnUpgradeBoughtWhileTheStickIsHeldChangesTheSpeedOnTheNextFrame) {
    thumb.Hold(Vec2{1.0f, 0.0f});
    world.Frame(kFrame);
    scene.movement->OnModificationUpdate(1.3f);
    // The upgrade by itself does not touch the body. The velocity stays at 5 until the next frame
    // reads the stick again and makes it 5 * 1.3 = 6.5.
    EXPECT_EQ(scene.body->Velocity(), Vec3(5.0f, 0.0f, 0.0f));
    world.Frame(kFrame);
    EXPECT_EQ(scene.body->Velocity(), Vec3(6.5f, 0.0f, 0.0f));
}

TEST_F(PlayerControlTest, DisablingJoystickInputMidMoveStopsOnThatFrameAndEnablingResumesOnTheNext) {
    auto& shop = world.CreateObject("Shop").AddComponent<UpdateHook>();
    bool openShop = false;
    shop.onUpdate = [&] {
        if (openShop) scene.joystickInput->SetEnabled(false);
    };
    thumb.Hold(Vec2{1.0f, 0.0f});
    world.RunFrames(10, kFrame);
    ASSERT_TRUE(scene.movement->IsMoving());

    openShop = true;  // the shop's update runs after the player's in this frame
    // The player's update has already set a velocity of 5 when the shop disables the input, so the
    // disabling itself must clear it. Waiting for the next update would let the body move one more
    // step.
    world.Frame(kFrame);
    openShop = false;
    EXPECT_EQ(scene.body->Velocity(), Vec3(0.0f));
    EXPECT_EQ(Speed(scene), 0.0f);
    EXPECT_FALSE(scene.movement->IsMoving());
    const Vec3 halted = scene.player->GetTransform().Position();
    world.RunFrames(20, kFrame);
    // Compared exactly: with a velocity of zero not even a small drift is allowed, although the
    // thumb is still down.
    EXPECT_EQ(scene.player->GetTransform().Position(), halted);
    EXPECT_FALSE(scene.movement->IsMoving());

    scene.joystickInput->SetEnabled(true);
    EXPECT_FALSE(scene.movement->IsMoving()) << "nothing read before the next frame";
    world.Frame(kFrame);
    EXPECT_TRUE(scene.movement->IsMoving());
    EXPECT_EQ(scene.body->Velocity(), Vec3(5.0f, 0.0f, 0.0f));
    world.Frame(kFrame);
    // The frame that resumed only set the velocity, after its physics step. The one after it moves
    // the body by 5 * 0.02 = 0.1.
    ExpectNear(scene.player->GetTransform().Position(), halted + Vec3(0.1f, 0.0f, 0.0f), 1e-4f);
}

TEST_F(PlayerControlTest, TheJoystickSwitchesMultiTouchOffSoASecondFingerCannotTakeTheStick) {
    EXPECT_FALSE(scene.input->MultiTouchEnabled());
    thumb.Hold(Vec2{1.0f, 0.0f});
    JoystickDriver secondFinger(*scene.joystick, 1);
    // The stick refuses the second touch, and the velocity below still follows the first finger.
    EXPECT_FALSE(secondFinger.Hold(Vec2{-1.0f, 0.0f}));
    world.Frame(kFrame);
    EXPECT_EQ(scene.body->Velocity(), Vec3(5.0f, 0.0f, 0.0f));
}

TEST(PlayerWalkTest, WalkingIntoFurnitureStopsTheBodyAtItWithoutTurningIt) {
    Engine::World world;
    PlayerScene scene = LoadPlayerScene(world, {.extra = [](Engine::World& w) {
                                                    Engine::GameObject& bed = w.CreateObject("Bed");
                                                    bed.GetTransform().SetPosition(Vec3(4.0f, 0.0f, 0.0f));
                                                    // The bed is 2 wide around x = 4, so its near face
                                                    // is at x = 3. A body reaching 0.5 from its centre
                                                    // stops at 2.5.
                                                    bed.AddComponent<Engine::BoxCollider>().SetSize(Vec2(2.0f, 3.0f));
                                                }});
    JoystickDriver thumb(*scene.joystick);
    thumb.Hold(Vec2{1.0f, 0.0f});
    world.RunFrames(100, kFrame);  // 10 m if nothing were in the way

    EXPECT_NEAR(scene.player->GetTransform().Position().x, 2.5f, 0.03f);  // its edge on the bed's face
    EXPECT_NEAR(scene.player->GetTransform().Position().z, 0.0f, 1e-3f);
    EXPECT_TRUE(scene.movement->IsMoving());  // still pushing
    EXPECT_EQ(scene.player->GetTransform().Rotation(), Engine::kIdentityRotation);

    // Along the bed's face it slides freely (a frame's physics step runs before the update that reads
    // the stick, so the new direction moves the body from the second frame on).
    thumb.Hold(Vec2{0.0f, 1.0f});
    // The first of the 51 frames still moves with the old direction, and the other 50 cover 50 *
    // 0.1 = 5 m along z.
    world.RunFrames(51, kFrame);
    EXPECT_NEAR(scene.player->GetTransform().Position().z, 5.0f, 0.01f);
}

TEST(PlayerWalkTest, AnAgentWithNoRoomToStepAsideStopsThePlayerAndOneInTheOpenGivesWay) {
    struct Case {
        const char* name;
        Vec3 agent;
        bool stops;
    };
    // The player walks +z from z = 6; the floor ends at z = 10, the mesh an agent radius before it.
    const Case cases[] = {
        {"against the wall", {0.0f, 0.0f, 9.5f}, true},
        {"in the open", {0.3f, 0.0f, 7.5f}, false},
    };
    const Engine::NavMeshInput floor = Engine::Testing::OneFloor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so the agent of the one before cannot stand in the
        // way.
        Engine::World world;
        PlayerScene scene =
            LoadPlayerScene(world, {.position = {0.0f, 0.0f, 6.0f}, .speed = 2.0f, .extra = nullptr, .navFloor = &floor});
        Engine::GameObject& mother = world.CreateObject("Mother");
        mother.GetTransform().SetPosition(c.agent);
        // With the player's 0.5 this makes 0.85 between the centres when the two touch, the number
        // used in the checks below.
        mother.AddComponent<Engine::NavAgent>()._radius = 0.35f;
        JoystickDriver thumb(*scene.joystick);
        thumb.Hold(Vec2{0.0f, 1.0f});
        float closest = 1e9f;
        for (int frame = 0; frame < 100; ++frame) {
            world.Frame(kFrame);
            const Vec3 a = scene.player->GetTransform().Position(), b = mother.GetTransform().Position();
            // Takes the smallest distance over all frames, so a brief overlap is noticed even if
            // the two have parted by the end.
            closest = std::min(closest, glm::length(Vec2{a.x - b.x, a.z - b.z}));
        }
        EXPECT_GE(closest, 0.85f - 0.02f) << "walked into her";
        // Against the wall the player must halt before 9.5 - 0.85 = 8.65, give or take 0.02. In
        // the open the agent stands 0.3 beside the path, less than 0.85, so the player gets beyond
        // z = 9 only if she moves aside.
        if (c.stops)
            EXPECT_LT(scene.player->GetTransform().Position().z, 9.5f - 0.85f + 0.02f) << "not stopped at her";
        else
            EXPECT_GT(scene.player->GetTransform().Position().z, 9.0f) << "did not get past";
    }
}

}  // namespace
}  // namespace PlayerTesting
