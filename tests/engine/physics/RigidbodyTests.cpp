/*
 * Drives a player with a rigid body and a circle collider through a real world and checks where it
 * ends up. Velocity set on the body moves it in fixed steps, and the result is read from the
 * transform, which the physics both writes and follows when it is moved by hand. On top of that
 * come solid walls and triggers in its way, walls that appear over a resting player, and a body
 * switched off and on inside a trigger. Each frame lasts exactly one fixed step, so distances and
 * report counts follow from the number of frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/PhysicsTestScene.h"

namespace PhysicsTesting {
namespace {

using Engine::Rigidbody;
using testing::ElementsAre;

constexpr float kStep = World::kFixedDeltaTime;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

TEST(RigidbodyTest, VelocityOnTheFloorMovesTheBodyAndEachStepWritesItBackToTheTransform) {
    World world;
    GameObject& player = PlayerObject(world, "Player", Vec3(1.0f, 0.7f, 2.0f));
    auto& body = *player.GetComponent<Rigidbody>();

    body.SetVelocity(Vec3(3.0f, 9.0f, -1.0f));
    EXPECT_EQ(body.Velocity(), Vec3(3.0f, 0.0f, -1.0f));  // y is ignored
    world.Frame(kStep);
    ExpectNear(player.GetTransform().Position(), Vec3(1.06f, 0.7f, 1.98f), 1e-5f);
    world.RunFrames(49, kStep);

    ExpectNear(player.GetTransform().Position(), Vec3(4.0f, 0.7f, 1.0f), 1e-3f);
    EXPECT_EQ(body.Velocity(), Vec3(3.0f, 0.0f, -1.0f));  // kept without drag
}

// Ten steps at 1 m/s cover 0.2 m, so x must be 20.2 at the end. If the body wrote its own position
// over the one set by hand, x would be 0.4.
TEST(RigidbodyTest, MovingTheTransformByHandTeleportsTheBodyWhichKeepsItsVelocity) {
    World world;
    GameObject& player = PlayerObject(world, "Player", Vec3(0.0f));
    player.GetComponent<Rigidbody>()->SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
    world.RunFrames(10, kStep);

    player.GetTransform().SetPosition(Vec3(20.0f, 0.0f, -3.0f));
    world.RunFrames(10, kStep);

    ExpectNear(player.GetTransform().Position(), Vec3(20.2f, 0.0f, -3.0f), 1e-3f);
}

struct Wall {
    const char* name;
    std::function<GameObject&(World&)> build;  // a wall whose near face is at x = 2.5, or a trigger there
    bool blocks;
};
void PrintTo(const Wall& value, std::ostream* out) { *out << value.name; }

// Both solid shapes put their near face at the same x, the box at 3 - 0.5 and the circle at 3.5 -
// 1, so one expected resting place serves them all.
const Wall kWalls[] = {
    {"Box", [](World& w) -> GameObject& { return BoxObject(w, "Wall", Vec3(3.0f, 0.0f, 0.0f), Vec2(1.0f, 10.0f), false); },
     true},
    {"Circle", [](World& w) -> GameObject& { return CircleObject(w, "Wall", Vec3(3.5f, 0.0f, 0.0f), 1.0f, false); }, true},
    // Placed far away and moved in by hand after the first frame: the static body follows.
    {"BoxMovedInByHand",
     [](World& w) -> GameObject& {
         GameObject& wall = BoxObject(w, "Wall", Vec3(100.0f, 0.0f, 0.0f), Vec2(1.0f, 10.0f), false);
         // This frame makes the physics take in the wall at x = 100, so the move below is a change
         // to an existing static body. The player has no velocity yet and stays at the origin.
         w.Frame(kStep);
         wall.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
         return wall;
     },
     true},
    {"TriggerVolume",
     [](World& w) -> GameObject& { return BoxObject(w, "Wall", Vec3(3.0f, 0.0f, 0.0f), Vec2(1.0f, 10.0f), true); }, false},
};

class RigidbodyAgainstWall : public testing::TestWithParam<Wall> {};

TEST_P(RigidbodyAgainstWall, SolidCollidersWithoutABodyBlockTheWalkingPlayerAndTriggersDoNot) {
    World world;
    GameObject& player = PlayerObject(world, "Player", Vec3(0.0f), 0.5f);
    auto& body = *player.GetComponent<Rigidbody>();
    GetParam().build(world);

    for (int i = 0; i < 100; ++i) {  // 2 s at 5 m/s: 10 m if nothing is in the way
        // Set anew before each step, because contact with a wall takes away the speed into it and
        // the player has to keep pushing.
        body.SetVelocity(Vec3(5.0f, 0.0f, 0.0f));
        world.Frame(kStep);
    }

    const Vec3 position = player.GetTransform().Position();
    if (GetParam().blocks) {
        // The face at 2.5 less the radius of 0.5. The tolerance leaves room for the small overlap
        // or gap that Box2D allows in a resting contact.
        EXPECT_NEAR(position.x, 2.0f, 0.03f);  // the player's edge rests on the wall's face
        EXPECT_NEAR(position.z, 0.0f, 1e-3f);
    } else {
        EXPECT_GT(position.x, 9.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(RigidbodyTest, RigidbodyAgainstWall, testing::ValuesIn(kWalls),
                         [](const testing::TestParamInfo<Wall>& info) { return std::string(info.param.name); });

// A player standing still is still pushed out of walls that come to overlap it; a step is saved only
// when nothing could move.
TEST(RigidbodyTest, APlayerStandingStillIsPushedOutOfAWallThatComesOverIt) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& player, GameObject& wall)> overlap;
        float restX;  // the player's edge on the wall's near face, 0.3 before the wall's centre
        bool wallStartsOff = false;
    };
    // The wall's centre comes to 0.8, so its near face is at 0.3, and the player's edge at 0.5 is
    // 0.2 inside. The player is on the near side of the centre and is pushed back to 0.3 - 0.5 =
    // -0.2. The teleport case is the same overlap shifted by 10, hence 9.8.
    const Case cases[] = {
        {"wall moved in by hand",
         [](World&, GameObject&, GameObject& wall) { wall.GetTransform().SetPosition(Vec3(0.8f, 0.0f, 0.0f)); }, -0.2f},
        {"wall switched on",
         [](World&, GameObject&, GameObject& wall) {
             // Moved while still switched off, so it is the switching on that brings the overlap
             // about.
             wall.GetTransform().SetPosition(Vec3(0.8f, 0.0f, 0.0f));
             wall.SetActive(true);
         },
         -0.2f, true},
        {"wall built",
         [](World& world, GameObject&, GameObject&) {
             // The first wall stays where it was, far off, so only the creation of a new collider
             // can get the resting player moving.
             BoxObject(world, "NewWall", Vec3(0.8f, 0.0f, 0.0f), Vec2(1.0f, 10.0f), false);
         },
         -0.2f},
        {"player teleported into the wall",
         [](World&, GameObject& player, GameObject& wall) {
             wall.GetTransform().SetPosition(Vec3(10.8f, 0.0f, 0.0f));
             player.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
         },
         9.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& player = PlayerObject(world, "Player", Vec3(0.0f), 0.5f);
        // Parked at z = 50 and 10 long, it reaches no nearer than z = 45 and does not touch the
        // player during the rest.
        GameObject& wall = BoxObject(world, "Wall", Vec3(0.0f, 0.0f, 50.0f), Vec2(1.0f, 10.0f), false);
        wall.SetActive(!c.wallStartsOff);
        world.RunFrames(20, kStep);  // long enough at rest for any step that could be spared

        c.overlap(world, player, wall);
        // Box2D corrects an overlap bit by bit over several steps, so the push needs time to
        // finish. The player is given no velocity, and any movement comes from the wall.
        world.RunFrames(60, kStep);

        EXPECT_NEAR(player.GetTransform().Position().x, c.restX, 0.03f);
    }
}

// The player stays within the volume for all 30 steps: one Enter, then 29 Stay. If switching the
// body rebuilt the contact, a second Enter or an Exit would show up and the Stay count would drop.
TEST(RigidbodyTest, SwitchingTheBodyOffAndOnNeitherMovesNorReReportsItsTrigger) {
    World world;
    GameObject& volume = CircleObject(world, "Volume", Vec3(0.0f), 2.0f, true);
    auto& volumeLog = volume.AddComponent<ReportRecorder>();
    GameObject& player = world.CreateObject("Player");
    auto& body = player.AddComponent<Rigidbody>();
    player.AddComponent<Engine::CircleCollider>().SetTrigger(true);
    body.SetVelocity(Vec3(0.5f, 0.0f, 0.0f));
    world.RunFrames(10, kStep);
    const Vec3 stoppedAt = player.GetTransform().Position();

    body.SetEnabled(false);  // its collider goes on as a volume of its own
    world.RunFrames(10, kStep);
    ExpectNear(player.GetTransform().Position(), stoppedAt, 1e-6f);
    // The velocity is kept while the body is off but moves nothing; once it is on again, ten steps
    // at 0.5 m/s give the 0.1 m expected below.
    EXPECT_EQ(body.Velocity(), Vec3(0.5f, 0.0f, 0.0f));

    body.SetEnabled(true);
    world.RunFrames(10, kStep);
    ExpectNear(player.GetTransform().Position(), stoppedAt + Vec3(0.1f, 0.0f, 0.0f), 1e-3f);
    EXPECT_EQ(volumeLog.Count("Enter(Player)"), 1);
    EXPECT_EQ(volumeLog.Count("Stay(Player)"), 29);
    EXPECT_EQ(volumeLog.Count("Exit(Player)"), 0);
}

}  // namespace
}  // namespace PhysicsTesting
