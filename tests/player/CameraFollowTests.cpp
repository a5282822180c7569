/*
 * Checks that a following camera stands at its target's position plus a fixed offset at the end of
 * each frame, keeping its own rotation. One test walks the player with a simulated joystick,
 * another uses a target that moves itself in its update, and a third calls the design-time hook
 * without running a frame. The positions are compared exactly, so even a lag of one frame or any
 * smoothing would fail.
 */
#include "player/CameraFollow.h"

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "PlayerTestScene.h"

namespace PlayerTesting {
namespace {

// Moves its object up in every update.
class Riser final : public Engine::Component {
protected:
    // The step ignores the frame time, which gives a height of exactly 0.5 per update.
    void OnUpdate(float) override { GetTransform().SetPosition(GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f)); }
};

TEST(CameraFollowTest, TheFollowerNeverLagsTheWalkingPlayerAndItsRotationIsNeverTouched) {
    Engine::World world;
    CameraFollow* follow = nullptr;
    const Vec3 offset(0.0f, 12.0f, -8.0f);
    const Engine::Quat tilt = Engine::FromEuler(Vec3(50.0f, 0.0f, 0.0f));
    // The extra callback looks the player up by name, so the player must already exist when it
    // runs.
    PlayerScene scene = LoadPlayerScene(world, {.extra = [&](Engine::World& w) {
                                                    Engine::GameObject& camera = w.CreateObject("Camera");
                                                    camera.GetTransform().SetRotation(tilt);
                                                    follow = &camera.AddComponent<CameraFollow>();
                                                    follow->_target = &w.Find("Player")->GetTransform();
                                                    follow->_offset = offset;
                                                }});

    Engine::JoystickDriver thumb(*scene.joystick);
    // Full speed to the right, half speed forward, full speed on a diagonal (0.6 and 0.8 give
    // length 1), then a release, so the follower is also checked while the player comes to rest.
    const Vec2 path[] = {{1.0f, 0.0f}, {0.0f, 0.5f}, {-0.6f, -0.8f}, {0.0f, 0.0f}};
    for (const Vec2& stick : path) {
        if (stick == Vec2(0.0f)) {
            thumb.Release();
        } else {
            thumb.Hold(stick);
        }
        for (int frame = 0; frame < 20; ++frame) {
            world.Frame(frame % 3 == 0 ? 0.03f : 0.011f);  // uneven frames: some with two steps, some with none
            EXPECT_EQ(follow->GetTransform().Position(), scene.player->GetTransform().Position() + offset);
        }
    }
    EXPECT_EQ(follow->GetTransform().Rotation(), tilt);
}

TEST(CameraFollowTest, ATargetMovedInTheUpdatesOfAComponentMadeLaterIsFollowedInTheSameFrame) {
    Engine::World world;
    CameraFollow* follow = nullptr;
    Engine::Transform* target = nullptr;
    world.LoadScene([&](Engine::World& w) {
        // The follower is created before the object it follows. If it moved in the same pass as
        // the ordinary updates, in creation order, it would read the height from before the rise.
        follow = &w.CreateObject("Camera").AddComponent<CameraFollow>();
        Engine::GameObject& riser = w.CreateObject("Riser");
        riser.AddComponent<Riser>();
        target = &riser.GetTransform();
        follow->_target = target;
        follow->_offset = Vec3(1.0f, 0.0f, 0.0f);
    });
    for (int frame = 1; frame <= 3; ++frame) {
        world.Frame(kFrame);
        // The height is 0.5, 1.0 and 1.5 after the three frames; a follower one frame late would
        // show 0, 0.5 and 1.0.
        EXPECT_EQ(follow->GetTransform().Position(), Vec3(1.0f, 0.5f * static_cast<float>(frame), 0.0f));
    }
}

TEST(CameraFollowTest, AtDesignTimeItShowsTheFollowerWherePlayWillPutIt) {
    Engine::World world;
    Engine::GameObject& target = world.CreateObject("Target");
    target.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 4.0f));
    auto& follow = world.CreateObject("Camera").AddComponent<CameraFollow>();
    follow.OnValidate();  // no target yet: nothing moves
    EXPECT_EQ(follow.GetTransform().Position(), Vec3(0.0f));
    follow._target = &target.GetTransform();
    follow._offset = Vec3(0.0f, 10.0f, -10.0f);
    // Adds the offset to the target's position: 4 - 10 gives the z of -6. No frame has run, so the
    // move comes from OnValidate alone.
    follow.OnValidate();
    EXPECT_EQ(follow.GetTransform().Position(), Vec3(3.0f, 10.0f, -6.0f));
}

}  // namespace
}  // namespace PlayerTesting
