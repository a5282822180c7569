// Agents and the bodies that block them: a blocker moved by hand is walked around and never walked
// into, and pushes standing agents out of its way (one the mesh leaves no room is listed instead, and a
// heading it is told is seen coming); a cut through the mesh under a walking agent's end sends her to
// the nearest point left.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nav/NavBlocker.h"
#include "NavTestWorld.h"

namespace Engine::Testing {
namespace {

float Across(const Vec3& a, const Vec3& b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

struct BlockerWorld : NavTestWorld {
    BlockerWorld() : NavTestWorld(OneFloor()) {
        GameObject& object = world.CreateObject("Body");
        object.GetTransform().SetPosition(Vec3{0.0f});
        blocker = &object.AddComponent<NavBlocker>();
        blocker->_radius = 0.4f;
    }
    Transform& Body() const { return blocker->GetTransform(); }
    NavBlocker* blocker = nullptr;
};

TEST(NavBlockerTest, AnAgentWalkingThroughABodyGoesAroundIt) {
    BlockerWorld nav;
    NavAgent& agent = nav.AddAgent({-5.0f, 0.0f, 0.0f});
    agent._radius = 0.35f;
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 0.0f}));
    float closest = 1e9f;
    const int frames = nav.FramesUntil([&] {
        closest = std::min(closest, Across(agent.GetTransform().Position(), nav.Body().Position()));
        return agent.RemainingDistance() <= 0.0f;
    });
    EXPECT_LT(frames, 1000) << "she never got past";
    EXPECT_GE(closest, 0.75f - 0.01f);
}

TEST(NavBlockerTest, ABodyMovedIntoStandingAgentsPushesThemAsideAlongTheMesh) {
    BlockerWorld nav;
    NavAgent& standing = nav.AddAgent({2.0f, 0.0f, 0.1f});
    NavAgent& byTheWall = nav.AddAgent({2.0f, 0.0f, 9.5f});
    nav.Frames(2);
    float closest = 1e9f;
    // Walked by hand at the player's pace, over both of them.
    for (int step = 0; step < 100; ++step) {
        const float t = static_cast<float>(step) / 100.0f;
        nav.Body().SetPosition(step < 50 ? Vec3{4.0f * t * 2.0f - 2.0f, 0.0f, 0.0f} : Vec3{2.0f, 0.0f, 19.0f * (t - 0.5f)});
        nav.Frames(1);
        closest = std::min(closest, Across(standing.GetTransform().Position(), nav.Body().Position()));
    }
    EXPECT_GE(closest, 0.8f - 0.13f) << "pushed within the step the body moved, never walked through";
    EXPECT_TRUE(nav.surface->IsOnMesh(byTheWall.GetTransform().Position(), 0.05f)) << "pushed along the mesh, not off it";
    nav.blocker->SetEnabled(false);
    const Vec3 left = standing.GetTransform().Position();
    nav.Frames(10);
    EXPECT_LT(Across(standing.GetTransform().Position(), left), 1e-4f) << "a blocker switched off pushes nobody";
}

TEST(NavBlockerTest, ABodyAwayFromTheMeshPushesNobodyEvenRightOverThem) {
    BlockerWorld nav;
    NavAgent& standing = nav.AddAgent({2.0f, 0.0f, 0.0f});
    nav.Body().SetPosition(Vec3{-3.0f, 0.0f, 0.0f});
    nav.Frames(2);
    // High over her, farther from the floor than the surface looks for it.
    nav.Body().SetPosition(Vec3{2.0f, 5.0f, 0.0f});
    const Vec3 before = standing.GetTransform().Position();
    nav.Frames(10);
    EXPECT_LT(Across(standing.GetTransform().Position(), before), 1e-4f);
}

TEST(NavBlockerTest, OnlyAnAgentTheMeshLeavesNoRoomToStepAsideIsListedAsUnyielding) {
    struct Case {
        const char* name;
        Vec3 agent;
        Vec3 body;
        bool pinned;
    };
    // The floor ends at z = 10; the mesh a radius before it.
    const Case cases[] = {
        {"in the open", {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, -0.5f}, false},
        {"against the wall", {2.0f, 0.0f, 9.5f}, {2.0f, 0.0f, 9.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockerWorld nav;
        NavAgent& agent = nav.AddAgent(c.agent);
        agent._radius = 0.35f;
        nav.Body().SetPosition(c.body);
        nav.Frames(3);
        const auto& held = nav.blocker->Unyielding();
        ASSERT_EQ(held.size(), c.pinned ? 1u : 0u);
        if (c.pinned) {
            EXPECT_LT(Across(held[0].position, agent.GetTransform().Position()), 1e-4f);
            EXPECT_FLOAT_EQ(held[0].radius, 0.35f);
        } else {
            EXPECT_GE(Across(agent.GetTransform().Position(), c.body), 0.75f - 1e-3f);
        }
    }
}

TEST(NavBlockerTest, ABodyToldItsHeadingPushesAgentsOutOfWhereItIsGoingBeforeItMoves) {
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "told" : "not told");
        BlockerWorld nav;
        NavAgent& agent = nav.AddAgent({0.0f, 0.0f, 0.8f});
        agent._radius = 0.35f;
        nav.Frames(2);
        // Standing still so far: its last step's motion says nothing of the turn it is about to take.
        if (told) nav.blocker->SetHeading({0.0f, 0.0f, 10.0f});
        nav.Frames(1);
        const float gap = Across(agent.GetTransform().Position(), Vec3{0.0f, 0.0f, 0.2f});
        if (told)
            EXPECT_GE(gap, 0.75f - 1e-3f) << "not out of where the body stands one step on";
        else
            EXPECT_LT(gap, 0.75f);
    }
}

TEST(NavReplanTest, AnEndCarvedAwayWhileWalkingBecomesTheNearestPointLeft) {
    NavTestWorld nav(OneFloor());
    NavAgent& agent = nav.AddAgent({-6.0f, 0.0f, 0.0f});
    agent._stoppingDistance = 0.1f;
    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 0.0f}));
    nav.Frames(20);
    // A unit box over her end: the mesh keeps the agent radius (0.4) around it, within the reach of a
    // destination (1) of her end.
    nav.AddObstacle({3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    nav.FramesUntil([&] { return agent.RemainingDistance() <= agent._stoppingDistance; });
    EXPECT_LE(agent.RemainingDistance(), agent._stoppingDistance);
    EXPECT_NEAR(agent.GetTransform().Position().x, 3.0f - 0.5f - 0.4f, 0.2f) << "she stops at the box's near side";
    EXPECT_NEAR(agent.GetTransform().Position().z, 0.0f, 0.2f);
}

}  // namespace
}  // namespace Engine::Testing
