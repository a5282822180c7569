// The default hospital's door: the player walking into its volume swings the leaf open, and it shuts
// the door zone's delay after the player has left.
#include <gtest/gtest.h>

#include "app/cli/DefaultLevelPath.h"
#include "engine/core/World.h"
#include "level/LevelBuilder.h"
#include "level/LevelReader.h"
#include "MemoryPreferencesScope.h"
#include "player/DoorZone.h"

namespace Cradlewick::Level {
namespace {

constexpr float kFrame = 0.02f;

float LeafYaw(const DoorZone& door) {
    // The hinge is the zone's first child.
    return door.GetTransform().GetChild(0).LocalEulerAngles().y;
}

TEST(LevelDoorTest, ThePlayerOpensTheDoorAndItShutsAfterTheDelay) {
    Model::Testing::MemoryPreferencesScope store;
    const LevelData level = ReadLevelFile(App::DefaultLevelPath());
    ASSERT_FALSE(level.doors.empty());
    Engine::World world;
    LevelScene scene;
    world.LoadScene([&](Engine::World& w) { scene = BuildLevel(w, level); });
    ASSERT_EQ(scene.doors.size(), level.doors.size());
    DoorZone& door = *scene.doors.front();
    Engine::Transform& player = scene.player->GetTransform();
    const Vec3 away = player.Position();

    world.RunFrames(5, kFrame);
    EXPECT_FALSE(door.IsOpen());
    EXPECT_NEAR(LeafYaw(door), 0.0f, 1e-3f);

    player.SetPosition(door.GetTransform().Position() + Vec3{0.0f, 0.0f, 0.5f});
    world.RunFrames(30, kFrame);  // in, and the swing is over
    EXPECT_TRUE(door.IsOpen());
    EXPECT_NEAR(LeafYaw(door), 90.0f, 0.5f);

    player.SetPosition(away);
    world.RunFrames(70, kFrame);  // out for 1.4 s of the 1.5 s delay
    EXPECT_TRUE(door.IsOpen());
    world.RunFrames(30, kFrame);
    EXPECT_FALSE(door.IsOpen());
    EXPECT_NEAR(LeafYaw(door), 0.0f, 0.5f);
}

}  // namespace
}  // namespace Cradlewick::Level
