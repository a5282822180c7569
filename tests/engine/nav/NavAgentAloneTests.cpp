// Agents with nobody in reach step outside the crowd's update (standing still, or walking by themselves);
// these check that they walk, stop and are met as the crowd would walk, stop and meet them.
#include <gtest/gtest.h>

#include <algorithm>

#include "NavTestWorld.h"

namespace Engine::Testing {
namespace {

// Three boxes that leave a winding way across a 20 m floor.
NavMeshInput WindingFloor() {
    NavMeshInput input = OneFloor();
    input.furniture.push_back({Vec3{-4.0f, 0.5f, 2.0f}, Vec3{1.0f, 1.0f, 12.0f}});
    input.furniture.push_back({Vec3{0.0f, 0.5f, -2.0f}, Vec3{1.0f, 1.0f, 12.0f}});
    input.furniture.push_back({Vec3{4.0f, 0.5f, 2.5f}, Vec3{3.0f, 1.0f, 3.0f}});
    return input;
}

// A way that turns sharply left round one box's corner, first skimming the corner of another: swinging
// out before the turn takes her past that corner, into the side of the box.
NavMeshInput SkimmedCorner() {
    NavMeshInput input = OneFloor();
    input.furniture.push_back({Vec3{0.9f, 0.5f, 5.9f}, Vec3{3.8f, 1.0f, 5.0f}});   // turned round
    input.furniture.push_back({Vec3{-0.3f, 0.5f, -0.85f}, Vec3{2.6f, 1.0f, 4.4f}}); // skimmed
    return input;
}

TEST(NavAgentAlone, WalksEveryTurnOfItsWayAndArrivesAsPlanned) {
    // A mother's speed and acceleration: she swings out wide before each turn.
    struct Walk {
        NavMeshInput (*floor)();
        Vec3 from, to;
    };
    const Walk walks[] = {
        {WindingFloor, {-8.0f, 0.0f, -8.0f}, {8.0f, 0.0f, 8.0f}},
        {WindingFloor, {8.0f, 0.0f, 8.0f}, {-8.0f, 0.0f, -8.0f}},
        {WindingFloor, {-8.0f, 0.0f, 8.0f}, {8.0f, 0.0f, -8.0f}},
        {WindingFloor, {-2.0f, 0.0f, 7.5f}, {6.0f, 0.0f, 4.5f}},
        {WindingFloor, {6.5f, 0.0f, 0.5f}, {-6.0f, 0.0f, 0.5f}},
        {SkimmedCorner, {-3.0f, 0.0f, 1.6f}, {4.0f, 0.0f, 6.2f}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(testing::Message() << "from " << walk.from.x << "," << walk.from.z << " to " << walk.to.x << "," << walk.to.z);
        NavTestWorld nav(walk.floor());
        NavAgent& agent = nav.AddAgent(walk.from, 5.0f);
        agent._acceleration = 20.0f;
        ASSERT_TRUE(agent.SetDestination(walk.to));
        const float planned = agent.RemainingDistance();
        Vec3 last = agent.GetTransform().Position();
        float walked = 0.0f;
        const int frames = nav.FramesUntil(
            [&] {
                const Vec3 at = agent.GetTransform().Position();
                walked += glm::distance(at, last);
                last = at;
                EXPECT_TRUE(nav.surface->IsOnMesh(at, 0.02f)) << "off the mesh at " << at.x << "," << at.z;
                return agent.RemainingDistance() == 0.0f;
            },
            1000);
        EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "she arrives (after " << frames << " frames)";
        EXPECT_LT(walked, planned * 1.1f) << "no detour beyond swinging out at the turns";
        EXPECT_LT(static_cast<float>(frames) * NavTestWorld::kFrame, planned / 5.0f * 1.3f + 0.5f) << "never held up";
    }
}

TEST(NavAgentAlone, StandingAsideKeepsItsPlaceAndItsSlotWhileOthersComeAndGo) {
    NavTestWorld nav(OneFloor());
    NavAgent& standing = nav.AddAgent({-6.0f, 0.0f, -6.0f}, 3.0f, "Standing");
    nav.Frames(10);
    const Vec3 place = standing.GetTransform().Position();
    // Switched on while she stands aside: each gets a crowd member of its own, none takes hers.
    NavAgent& first = nav.AddAgent({6.0f, 0.0f, 6.0f}, 3.0f, "First");
    first.SetDestination({6.0f, 0.0f, -6.0f});
    nav.Frames(10);
    NavAgent& second = nav.AddAgent({6.0f, 0.0f, 0.0f}, 3.0f, "Second");
    first.SetEnabled(false);
    nav.Frames(10);
    EXPECT_EQ(standing.GetTransform().Position(), place);
    EXPECT_NEAR(second.GetTransform().Position().x, 6.0f, 1e-3f);
    // A walker whose way leads through her place sees her and goes around her.
    second.SetDestination(place + Vec3{-2.0f, 0.0f, -2.0f});
    float closest = 100.0f;
    nav.FramesUntil(
        [&] {
            closest = std::min(closest, glm::distance(standing.GetTransform().Position(), second.GetTransform().Position()));
            return second.RemainingDistance() == 0.0f;
        },
        1500);
    EXPECT_EQ(second.RemainingDistance(), 0.0f);
    EXPECT_GT(closest, 0.6f);
}

}  // namespace
}  // namespace Engine::Testing
