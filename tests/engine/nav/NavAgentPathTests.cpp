// Paths of navigation agents: status, corners, remaining distance, arrival, stopping distance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavTestWorld.h"

namespace Engine::Testing {
namespace {

// Distance seen from above; the height is left out so that it can be checked separately.
float Horizontal(const Vec3& a, const Vec3& b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

TEST(NavAgentPath, CompletePathIsKnownAtOnceWithStartAndEndCorners) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({-5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid) << "no path asked for yet";
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());

    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 2.0f}));
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    const auto& corners = agent.Corners();
    ASSERT_EQ(corners.size(), 2u) << "open floor: a straight line";
    EXPECT_LT(Horizontal(corners.front(), {-5.0f, 0.0f, 0.0f}), 1e-3f);
    EXPECT_LT(Horizontal(corners.back(), {5.0f, 0.0f, 2.0f}), 1e-3f);
    EXPECT_FLOAT_EQ(corners.back().y, 0.0f) << "corners stand on the floor, not on the raised mesh";
    // 10 m along x and 2 m along z: sqrt(100 + 4), about 10.2 m.
    EXPECT_NEAR(agent.RemainingDistance(), std::sqrt(104.0f), 1e-3f);
}

TEST(NavAgentPath, PathBendsAroundFurnitureAndRemainingDistanceFollowsTheCorners) {
    NavMeshInput input = OneFloor();
    // The box covers x from -1 to 1 and z from -3 to 3, so it stands across the straight line from
    // start to destination.
    input.furniture.push_back({Vec3{0.0f, 0.5f, 0.0f}, Vec3{2.0f, 1.0f, 6.0f}});
    NavTestWorld nav(input);
    NavAgent& agent = nav.AddAgent({-5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 0.0f}));

    const auto& corners = agent.Corners();
    ASSERT_GE(corners.size(), 3u);
    float along = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) along += glm::distance(corners[i - 1], corners[i]);
    EXPECT_NEAR(agent.RemainingDistance(), along, 1e-4f);
    // Even touching the box's corners, the way is 5 m from (-5, 0) to (-1, 3), 2 m along the side
    // and 5 m back, 12 m in all; keeping the radius off makes it longer.
    EXPECT_GT(along, 10.0f + 1.0f) << "around the 6 m long box";
    // The first and last corners are left out: they are the start and the destination, both at z =
    // 0.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        EXPECT_GE(std::abs(corners[i].z), 3.0f + 0.15f) << "inner corners keep about the agent radius off the box";
    EXPECT_FALSE(nav.surface->IsOnMesh({0.0f, 0.0f, 0.0f})) << "the box footprint is not walkable";
}

TEST(NavAgentPath, UnreachableIslandGivesAPartialPathThatEndsAtTheNearestReachablePoint) {
    NavMeshInput input;
    input.floors.push_back({Vec3{-6.0f, 0.0f, 0.0f}, Vec2{8.0f, 8.0f}});
    // The floors end at x = -2 and begin again at x = 2, so no path can cross.
    input.floors.push_back({Vec3{6.0f, 0.0f, 0.0f}, Vec2{8.0f, 8.0f}});  // a 4 m gap between them
    NavTestWorld nav(input);
    NavAgent& agent = nav.AddAgent({-6.0f, 0.0f, 0.0f}, 5.0f);
    agent.SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    const Vec3 end = agent.Corners().back();
    EXPECT_NEAR(end.x, -2.0f - 0.4f, 0.25f) << "the near edge of the first floor, less the agent radius";

    // The remaining distance is measured to the end of the partial path. Measured to the
    // destination on the other floor it would stay above 8 m, and this wait would never be met.
    nav.FramesUntil([&] { return agent.RemainingDistance() <= agent.StoppingDistance(); });
    EXPECT_LE(agent.RemainingDistance(), 0.5f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    const Vec3 stopped = agent.GetTransform().Position();
    nav.Frames(20);
    EXPECT_EQ(agent.GetTransform().Position(), stopped) << "stopped within the stopping distance";
}

TEST(NavAgentPath, DestinationFarOffTheMeshIsInvalidAndTheAgentStays) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(agent.SetDestination({100.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    EXPECT_TRUE(agent.Corners().empty());
    // Infinity, and not zero, keeps an agent without a path from passing for one that has arrived
    // when the distance is compared with the stopping distance.
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());
    nav.Frames(10);
    EXPECT_EQ(agent.GetTransform().Position(), (Vec3{0.0f, 0.0f, 0.0f}));
}

TEST(NavAgentPath, WalksAtItsSpeedAndArrivesExactlyWithStoppingDistanceZero) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({-5.0f, 0.0f, 0.0f}, 5.0f);
    // At this acceleration the full 5 m/s is reached after 0.05 s. The start then costs only about
    // 0.125 m of the 2.5 m walked in half a second, which the tolerance of 0.2 below covers.
    agent._acceleration = 100.0f;
    agent._angularSpeed = 360.0f;
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    nav.Frames(25);  // 0.5 s
    EXPECT_NEAR(glm::length(agent.Velocity()), 5.0f, 0.05f);
    EXPECT_NEAR(agent.RemainingDistance(), 10.0f - 2.5f, 0.2f);
    EXPECT_GT(agent.GetTransform().Forward().x, 0.99f) << "turned toward the walk";

    // Arrival sets the distance to exactly zero, so comparing floats with == is meant. The wait
    // also ends when its frames run out, hence the same check again after it.
    nav.FramesUntil([&] { return agent.RemainingDistance() == 0.0f; });
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_LT(Horizontal(agent.GetTransform().Position(), {5.0f, 0.0f, 0.0f}), 1e-3f);
    EXPECT_EQ(agent.Velocity(), Vec3s::Zero);
    EXPECT_TRUE(agent.HasPath()) << "the path stays until cleared";
    EXPECT_EQ(agent.Corners().size(), 2u);
}

TEST(NavAgentPath, StopsWithinTheStoppingDistanceAndGoesNoFurther) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({-5.0f, 0.0f, 0.0f}, 5.0f);
    agent.SetStoppingDistance(2.0f);
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    // The velocity is zero before the first step too, with 10 m to go; the second condition keeps
    // the wait from ending right there.
    nav.FramesUntil([&] { return agent.Velocity() == Vec3s::Zero && agent.RemainingDistance() < 5.0f; });
    // Further frames show that the agent does not creep on after it has stopped.
    nav.Frames(30);
    EXPECT_LE(agent.RemainingDistance(), 2.0f);
    // A step at 5 m/s is 0.1 m, so the agent should come to rest between 1.9 and 2.0 m from the
    // destination.
    EXPECT_GT(agent.RemainingDistance(), 2.0f - 0.15f) << "one step's walk at most";
}

TEST(NavAgentPath, DestinationOnTheMeshEdgeIsReachedAlsoBesideOtherWalkers) {
    // The floor ends at z = 5 and the mesh about an agent radius before it, near z = 4.6. The
    // bystander stands roughly 1.5 m from that goal, so avoidance is at work near the edge.
    NavTestWorld nav(OneFloor({10.0f, 10.0f}));
    NavAgent& agent = nav.AddAgent({0.0f, 0.0f, 0.0f}, 5.0f);
    nav.AddAgent({2.0f, 0.0f, 3.5f}, 5.0f, "Bystander");
    ASSERT_TRUE(agent.SetDestination({1.0f, 0.0f, 5.0f}));  // by the wall: mapped onto the mesh's edge
    const int frames = nav.FramesUntil([&] { return agent.RemainingDistance() == 0.0f; });
    EXPECT_LT(frames, 1000) << "the avoidance must not hold it a radius short of the edge";
}

TEST(NavAgentPath, DestinationWhereItStandsIsReachedAtOnce) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({1.0f, 0.0f, 1.0f});
    // A path of no length is still a complete path with corners, unlike the refused destination,
    // which has none.
    ASSERT_TRUE(agent.SetDestination(agent.GetTransform().Position()));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    EXPECT_FALSE(agent.Corners().empty());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST(NavAgentPath, ResetPathStopsTheAgentAndForgetsThePath) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({-5.0f, 0.0f, 0.0f}, 5.0f);
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    nav.Frames(10);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    EXPECT_TRUE(agent.Corners().empty());
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());
    // Taken after the reset, so the agent may not even roll on with the speed it had.
    const Vec3 at = agent.GetTransform().Position();
    nav.Frames(20);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), at), 1e-4f);
}

TEST(NavAgentPath, SpeedChangeAppliesInTheMiddleOfAWalk) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({-8.0f, 0.0f, 0.0f}, 2.0f);
    agent._acceleration = 100.0f;
    agent.SetDestination({8.0f, 0.0f, 0.0f});
    // About 0.8 m of the 16 m are walked here, so slowing down at the destination cannot disturb
    // the speeds measured.
    nav.Frames(20);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 0.05f);
    agent.SetSpeed(6.5f);
    // Going from 2 to 6.5 m/s at 100 m/s² takes 0.045 s, about three frames, so ten are plenty.
    nav.Frames(10);
    EXPECT_NEAR(glm::length(agent.Velocity()), 6.5f, 0.05f);
}

TEST(NavAgentPath, RunsAreDeterministic) {
    // Each run builds its own world, so nothing carries over from the first to the second. The
    // agents walk toward each other with a box between them, which brings both path finding and
    // avoidance into the result.
    auto run = [] {
        NavMeshInput input = OneFloor();
        input.furniture.push_back({Vec3{0.0f, 0.5f, 0.0f}, Vec3{2.0f, 1.0f, 2.0f}});
        NavTestWorld nav(input);
        NavAgent& a = nav.AddAgent({-6.0f, 0.0f, 0.1f}, 5.0f);
        NavAgent& b = nav.AddAgent({6.0f, 0.0f, -0.1f}, 5.0f);
        a.SetDestination({6.0f, 0.0f, 0.0f});
        b.SetDestination({-6.0f, 0.0f, 0.0f});
        nav.Frames(80);
        return std::pair{a.GetTransform().Position(), b.GetTransform().Position()};
    };
    // Compared without a tolerance: the final positions must be equal to the last digit.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace Engine::Testing
