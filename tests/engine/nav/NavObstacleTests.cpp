// Obstacles cut their footprint (widened by the agent radius) out of the mesh while switched on.
#include <gtest/gtest.h>

#include "engine/nav/NavTestWorld.h"

namespace Engine::Testing {
namespace {

// Seen from above and without the agent radius: for a size of 2 by 4 at the origin, x must lie
// between -1 and 1 and z between -2 and 2, edges excluded. It knows no rotation, so it fits only
// obstacles that are not turned.
bool InsideFootprint(const Vec3& p, const Vec3& center, const Vec3& size) {
    return std::abs(p.x - center.x) < size.x * 0.5f && std::abs(p.z - center.z) < size.z * 0.5f;
}

TEST(NavObstacle, SwitchedOnItKeepsPathsAndWalkersOutOfItsFootprint) {
    NavTestWorld nav(OneFloor({20.0f, 10.0f}));
    const Vec3 center{0.0f, 0.5f, 0.0f}, size{2.0f, 1.0f, 4.0f};
    NavObstacle& obstacle = nav.AddObstacle(center, size);
    EXPECT_FALSE(obstacle.IsCarving()) << "applied at the next step";
    EXPECT_TRUE(nav.surface->IsOnMesh({0.0f, 0.0f, 0.0f}));
    nav.Frames(1);
    EXPECT_TRUE(obstacle.IsCarving());
    EXPECT_FALSE(nav.surface->IsOnMesh({0.0f, 0.0f, 0.0f}));
    // The cut reaches to x = 1 + 0.4 = 1.4, so 1.2 is off the mesh while 2.0 below is still on it.
    EXPECT_FALSE(nav.surface->IsOnMesh({1.2f, 0.0f, 0.0f})) << "the agent radius around it is cut too";
    EXPECT_TRUE(nav.surface->IsOnMesh({2.0f, 0.0f, 0.0f}));

    NavAgent& agent = nav.AddAgent({-6.0f, 0.0f, 0.0f}, 4.0f);
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    EXPECT_GE(agent.Corners().size(), 3u);
    bool entered = false;
    nav.FramesUntil([&] {
        // Gathered over the whole walk, since a walker that cut through the box would be out of it
        // again on arrival.
        entered = entered || InsideFootprint(agent.GetTransform().Position(), center, size);
        return agent.RemainingDistance() == 0.0f;
    });
    EXPECT_FALSE(entered);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);

    // Like switching on, this takes effect with the next step, so a frame must run before the mesh
    // is whole again.
    obstacle.SetEnabled(false);
    nav.Frames(1);
    EXPECT_FALSE(obstacle.IsCarving());
    EXPECT_TRUE(nav.surface->IsOnMesh({0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(agent.SetDestination({-6.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.Corners().size(), 2u) << "straight through again";
}

TEST(NavObstacle, WalkerAlreadyOnItsWayGoesAroundOnceItSwitchesOn) {
    NavTestWorld nav(OneFloor({20.0f, 10.0f}));
    const Vec3 center{0.0f, 0.5f, 0.0f}, size{2.0f, 1.0f, 4.0f};
    NavAgent& agent = nav.AddAgent({-8.0f, 0.0f, 0.0f}, 3.0f);
    agent.SetDestination({8.0f, 0.0f, 0.0f});
    // The walker is now on its way with a straight path through the place where the obstacle will
    // stand. No new destination is set afterwards, so the path has to be renewed by itself.
    nav.Frames(20);
    nav.AddObstacle(center, size);
    bool entered = false;
    nav.FramesUntil([&] {
        entered = entered || InsideFootprint(agent.GetTransform().Position(), center, size);
        return agent.RemainingDistance() == 0.0f;
    });
    EXPECT_FALSE(entered);
    EXPECT_NEAR(agent.GetTransform().Position().x, 8.0f, 1e-3f);
}

TEST(NavObstacle, SwitchedOffWithinTheStepItWasSwitchedOnCutsNothing) {
    NavTestWorld nav(OneFloor());
    NavObstacle& obstacle = nav.AddObstacle({0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    // No frame runs between switching on and off, so the cut that was still waiting must be
    // dropped.
    obstacle.SetEnabled(false);
    nav.Frames(1);
    EXPECT_FALSE(obstacle.IsCarving());
    EXPECT_TRUE(nav.surface->IsOnMesh({0.0f, 0.0f, 0.0f}));
}

TEST(NavObstacle, TurnedObstacleCutsItsTurnedFootprint) {
    NavTestWorld nav(OneFloor());
    NavObstacle& obstacle = nav.AddObstacle({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 8.0f});
    obstacle.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // now 8 m along x
    // Switched off and on after each turn so that the next step cuts the footprint with the new
    // rotation. The second time the old cut is already in the mesh and has to give way within that
    // same step.
    obstacle.SetEnabled(false);
    obstacle.SetEnabled(true);
    nav.Frames(1);
    EXPECT_FALSE(nav.surface->IsOnMesh({3.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(nav.surface->IsOnMesh({0.0f, 0.0f, 3.0f}));
    obstacle.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});  // +z turns toward +x
    obstacle.SetEnabled(false);
    obstacle.SetEnabled(true);
    nav.Frames(1);
    // The long side now runs toward (+x, +z). (2, 2) lies about 2.8 m along it, within the half
    // length of 4 m; (-2, 2) lies as far out to the side, where the cut reaches only 0.5 + 0.4 =
    // 0.9 m. A turn the wrong way round would swap the two results.
    EXPECT_FALSE(nav.surface->IsOnMesh({2.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(nav.surface->IsOnMesh({-2.0f, 0.0f, 2.0f}));
}

}  // namespace
}  // namespace Engine::Testing
