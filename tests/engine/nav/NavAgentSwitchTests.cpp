// Agents switched off and on, and agents in each other's way.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nav/NavTestWorld.h"

namespace Engine::Testing {
namespace {

TEST(NavAgentSwitch, OffAgentKeepsNoPathDoesNotMoveAndCanBePlacedFreely) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({-5.0f, 0.0f, 0.0f}, 5.0f);
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    nav.Frames(10);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vec3s::Zero);
    // Both the height and z = 9.9 are off the mesh, which ends about 0.4 m inside the floor's edge
    // at z = 10. An agent that still held on to the mesh would be pulled back from here.
    const Vec3 bed{3.0f, 0.8f, 9.9f};  // up on a bed at the floor's edge
    agent.GetTransform().SetPosition(bed);
    nav.Frames(20);
    EXPECT_EQ(agent.GetTransform().Position(), bed);
    // A switched-off agent refuses a destination even though the point itself is on the mesh.
    EXPECT_FALSE(agent.SetDestination({0.0f, 0.0f, 0.0f}));

    // Switching on moves the agent to the mesh: x stays 3, the height drops from 0.8 to 0, and z
    // goes from 9.9 to about 9.6.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    const Vec3 placed = agent.GetTransform().Position();
    EXPECT_NEAR(placed.x, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(placed.y, 0.0f) << "back on the floor";
    EXPECT_NEAR(placed.z, 10.0f - 0.4f, 0.21f) << "the nearest mesh point, one agent radius inside the edge";
    EXPECT_FALSE(agent.HasPath()) << "no path until a destination is set";

    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 0.0f}));
    nav.FramesUntil([&] { return agent.RemainingDistance() == 0.0f; });
    EXPECT_NEAR(agent.GetTransform().Position().z, 0.0f, 1e-3f);
}

TEST(NavAgentSwitch, DeactivatingTheObjectSwitchesTheAgentOff) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({0.0f, 0.0f, 0.0f});
    // Here the whole object is switched off and not the component; the agent must leave the mesh
    // and come back in the same way.
    agent.GetGameObject().SetActive(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    agent.GetGameObject().SetActive(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST(NavAgentSwitch, AgentFarFromTheMeshIsNotOnItAndGetsNoPath) {
    NavTestWorld nav(OneFloor());
    // The point is 40 m beyond the edge of the floor. The agent is switched on but finds no mesh
    // near enough, and it must be left where it is, not dragged to the floor.
    NavAgent& agent = nav.AddAgent({50.0f, 0.0f, 0.0f});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0.0f, 0.0f, 0.0f}));
    nav.Frames(5);
    EXPECT_EQ(agent.GetTransform().Position(), (Vec3{50.0f, 0.0f, 0.0f}));
}

TEST(NavAgentSwitch, AgentsCreatedBeforeTheSurfaceJoinItWhenItComesToLife) {
    World world;
    NavAgent* agent = nullptr;
    // The walker is created before the surface, so when it is added there is no mesh to stand on.
    // Once the scene is loaded it must be on the mesh without being switched off and on.
    world.LoadScene([&](World& w) {
        GameObject& walker = w.CreateObject("Walker");
        walker.GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
        agent = &walker.AddComponent<NavAgent>();
        w.CreateObject("Navigation").AddComponent<NavMeshSurface>().Build(OneFloor());
    });
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({4.0f, 0.0f, 1.0f}));
}

TEST(NavAgentCrowd, TwoAgentsWalkingHeadOnPassEachOtherWithoutOverlapping) {
    NavTestWorld nav(OneFloor({20.0f, 4.0f}));  // a corridor 4 m wide
    NavAgent& a = nav.AddAgent({-8.0f, 0.0f, 0.0f}, 3.0f, "A");
    // Both walk along z = 0 in opposite directions, so they would meet in the middle unless they
    // give way to each other.
    NavAgent& b = nav.AddAgent({8.0f, 0.0f, 0.0f}, 3.0f, "B");
    a.SetDestination({8.0f, 0.0f, 0.0f});
    b.SetDestination({-8.0f, 0.0f, 0.0f});
    // Larger than any distance possible on this floor, so the first measurement replaces it.
    float closest = 100.0f;
    const int frames = nav.FramesUntil(
        [&] {
            // The condition also does the measuring: it runs again and again during the walk, so
            // the closest approach on the way is kept and not just the distance at the end.
            closest = std::min(closest, glm::distance(a.GetTransform().Position(), b.GetTransform().Position()));
            return a.RemainingDistance() == 0.0f && b.RemainingDistance() == 0.0f;
        },
        1500);
    // Reaching the limit of 1500 frames would mean that the two blocked each other.
    EXPECT_LT(frames, 1500) << "both arrive";
    EXPECT_GT(closest, 0.7f) << "two radii of 0.4 apart, give or take the crowd's slack";
    EXPECT_NEAR(a.GetTransform().Position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(b.GetTransform().Position().x, -8.0f, 1e-3f);
}

TEST(NavAgentCrowd, StandingAgentIsPushedAsideRatherThanWalkedThrough) {
    NavTestWorld nav(OneFloor({20.0f, 6.0f}));
    // Stands on the straight line between the walker and its destination and has no destination of
    // its own.
    NavAgent& standing = nav.AddAgent({0.0f, 0.0f, 0.0f}, 3.0f, "Standing");
    NavAgent& walker = nav.AddAgent({-6.0f, 0.0f, 0.0f}, 3.0f, "Walker");
    walker.SetDestination({6.0f, 0.0f, 0.0f});
    float closest = 100.0f;
    nav.FramesUntil(
        [&] {
            closest = std::min(closest, glm::distance(standing.GetTransform().Position(), walker.GetTransform().Position()));
            return walker.RemainingDistance() == 0.0f;
        },
        1500);
    EXPECT_EQ(walker.RemainingDistance(), 0.0f);
    // The limit is a little looser than for two walkers, as the walker has to push the other one
    // out of its way; walking through it would bring the distance close to zero.
    EXPECT_GT(closest, 0.6f);
}

}  // namespace
}  // namespace Engine::Testing
