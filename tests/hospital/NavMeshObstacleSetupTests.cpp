// An obstacle switches on 2 seconds after its object starts, never if the object goes before that.
#include <gtest/gtest.h>

#include "engine/nav/NavTestWorld.h"
#include "hospital/NavMeshObstacleSetup.h"

namespace {

class NavMeshObstacleSetupTest : public ::testing::Test {
protected:
    NavMeshObstacleSetupTest() : nav(Engine::Testing::OneFloor()) {}

    Engine::NavObstacle& AddSetupObstacle() {
        // The scope stays open until the return, so the obstacle and its setup are both attached
        // inside it.
        Engine::World::BuildScope scope(nav.world);
        Engine::GameObject& object = nav.world.CreateObject("Bed");
        Engine::NavObstacle& obstacle = object.AddComponent<Engine::NavObstacle>();
        obstacle._size = {2.0f, 1.0f, 2.0f};
        object.AddComponent<NavMeshObstacleSetup>();
        return obstacle;
    }

    Engine::Testing::NavTestWorld nav;
};

TEST_F(NavMeshObstacleSetupTest, ObstacleIsOffAtCreationAndOnTwoSecondsAfterStart) {
    Engine::NavObstacle& obstacle = AddSetupObstacle();
    EXPECT_FALSE(obstacle.IsEnabled());
    nav.Frames(1);  // starts in this frame
    // Stopping one frame short and then running one more pins the switch from both sides: 99 *
    // 0.02 s is 1.98 s, and the next frame makes 2.0 s.
    nav.Frames(99);  // 1.98 s after the start
    EXPECT_FALSE(obstacle.IsEnabled());
    EXPECT_TRUE(nav.surface->IsOnMesh({0.0f, 0.0f, 0.0f}));
    nav.Frames(1);  // 2.0 s after
    EXPECT_TRUE(obstacle.IsEnabled());
    // The hole in the mesh is checked one frame after the switch, not in the same frame.
    nav.Frames(1);
    EXPECT_TRUE(obstacle.IsCarving());
    EXPECT_FALSE(nav.surface->IsOnMesh({0.0f, 0.0f, 0.0f}));
}

TEST_F(NavMeshObstacleSetupTest, ObjectDestroyedWithinTheDelayNeverSwitchesItsObstacleOn) {
    Engine::NavObstacle& obstacle = AddSetupObstacle();
    // About 1 s, halfway through the delay. The 100 frames after the destruction carry the clock
    // well past the 2 s mark.
    nav.Frames(50);
    nav.world.Destroy(obstacle.GetGameObject());
    nav.Frames(100);
    // The obstacle went with its object, so the mesh is asked instead of the dangling reference.
    EXPECT_TRUE(nav.surface->IsOnMesh({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Engine::Routine::LiveFrames(), 0);
}

}  // namespace
