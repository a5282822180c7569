// The shop panel: the wait in the zone, opening, closing, the joystick, and a purchase clicked by name.
#include "shop/ShopPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/input/JoystickDriver.h"
#include "engine/physics/BoxCollider.h"
#include "base/PreferenceStore.h"
#include "MemoryPreferencesScope.h"
#include "player/PlayerTestScene.h"
#include "ShopTestScene.h"

namespace ShopTesting {
namespace {

using Engine::Vec3;
using PlayerTesting::kFrame;

// At 0.02 s a frame, counting the frame of entry, the tick that reaches the wait of 1 s is the 51st:
// fifty ticks of 0.02f add up to 0.9999996.
constexpr int kWaitTicks = 51;
const Vec3 kInZone{0.0f, 0.0f, 0.0f};
const Vec3 kAway{10.0f, 0.0f, 0.0f};

// Builds the player scene with the shop added to it. The tests move the player's stack in and out
// of the zone and count frames, since the wait is measured in ticks.
class ShopPresenterTest : public testing::Test {
protected:
    ShopPresenterTest() {
        // Saved before the scene loads so that the holder starts with 250, enough for one upgrade
        // at 200.
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":250}");
        scene = PlayerTesting::LoadPlayerScene(world, {.extra = [this](World& w) {
            GameObject& player = *w.Find("Player");
            GameObject& stack = *w.Find("PlayerStack");
            stack.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec2{0.5f, 0.5f});
            // The stack's collider is what the zone detects. It starts 10 m away, well clear of
            // the 2 m square around the origin, so no wait begins until a test moves it.
            stack.GetTransform().SetPosition(kAway);
            holder = &player.AddComponent<MoneyHolder>();
            panel = MakePanel(w, false);
            presenters = MakePresenters(w, panel, *holder, *player.GetComponent<PlayerMovement>());
            floor = MakeShopFloor(w, *panel.view, *player.GetComponent<JoystickInput>(), *w.Find("Joystick")->GetComponent<Engine::Joystick>());
        }});
        // One frame with the stack outside, so that the scene has started before the test makes
        // its first move.
        world.Frame(kFrame);
    }

    // Moves the player's stack and runs the frame in whose physics step the zone hears of it.
    std::int64_t MoveStack(const Vec3& position) {
        scene.stack->GetTransform().SetPosition(position);
        world.Frame(kFrame);
        return world.FrameCount();
    }
    void Run(int frames) { world.RunFrames(frames, kFrame); }
    bool IsOpen() const { return panel.object->ActiveSelf(); }
    float PlayerSpeed() const { return glm::length(scene.body->Velocity()); }

    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    PlayerTesting::PlayerScene scene;
    MoneyHolder* holder = nullptr;
    ShopPanel panel;
    Presenters presenters;
    ShopFloor floor;
};

TEST_F(ShopPresenterTest, LeavingAfterHalfTheWaitStopsItAndNothingOpens) {
    MoveStack(kInZone);
    // The frame of entry counts as a tick, so 1 + 24 ticks of 0.02 s make the half second. The
    // fill should be near 0.5, and 0.45 leaves some room.
    Run(24);  // 0.5 s in the zone
    EXPECT_GT(floor.waitFill->FillAmount(), 0.45f);
    MoveStack(kAway);
    EXPECT_FALSE(floor.presenter->Timer().ElapsedTime() >= 1.0f);
    // 100 frames are 2 s, longer than the whole wait, so a timer that went on running would have
    // opened the panel by now.
    Run(100);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(scene.joystickInput->IsEnabled());
    EXPECT_TRUE(scene.joystick->IsEnabled());
    EXPECT_EQ(floor.waitDisplay->Alpha(), 0.0f) << "the wait display faded out";
}

TEST_F(ShopPresenterTest, StayingTheWholeSecondOpensThePanelStopsThePlayerAndHidesTheJoystick) {
    Engine::JoystickDriver stick(*scene.joystick);
    stick.Hold(Engine::Vec2{1.0f, 0.0f});
    const std::int64_t entered = MoveStack(kInZone);
    // Entry was tick 1, so 49 more frames end on tick 50, where the sum is still a hair below 1 s.
    // The next single frame is the 51st tick and opens the panel.
    Run(kWaitTicks - 2);
    ASSERT_EQ(world.FrameCount(), entered + kWaitTicks - 2);
    EXPECT_FALSE(IsOpen()) << "just short of 1 s is not enough";
    EXPECT_GT(PlayerSpeed(), 4.0f) << "the player still walks while waiting";

    Run(1);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(floor.presenter->IsOpen());
    EXPECT_FALSE(scene.joystickInput->IsEnabled());
    EXPECT_FALSE(scene.joystick->IsEnabled()) << "the joystick widget is gone";
    EXPECT_EQ(PlayerSpeed(), 0.0f) << "stopped at once";
    // The stick is still held by the driver, so these frames show that the player does not start
    // walking again behind the open panel.
    Run(10);
    EXPECT_EQ(PlayerSpeed(), 0.0f);
    EXPECT_EQ(scene.joystick->Direction(), Engine::Vec2(0.0f)) << "the hidden stick lets go";
}

TEST_F(ShopPresenterTest, ClosingRestoresTheJoystickAndTheShopOpensAgainOnlyAfterLeavingAndComingBack) {
    MoveStack(kInZone);
    // Together with the frame of entry this makes exactly the 51 ticks of a full wait.
    Run(kWaitTicks - 1);
    ASSERT_TRUE(IsOpen());

    ASSERT_TRUE(ClickByName(world, ShopButtonNames::kClose));
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(scene.joystickInput->IsEnabled());
    EXPECT_TRUE(scene.joystick->IsEnabled());
    EXPECT_FALSE(ClickByName(world, ShopButtonNames::kClose)) << "the hidden panel's button takes no click";

    Run(3 * kWaitTicks);
    EXPECT_FALSE(IsOpen()) << "standing on does not reopen it";

    // One frame outside is enough for the zone to notice the exit. The wait then starts from zero:
    // 1 + 49 ticks keep the panel closed and the 50th frame after the entry opens it.
    MoveStack(kAway);
    MoveStack(kInZone);
    Run(kWaitTicks - 2);
    EXPECT_FALSE(IsOpen());
    Run(1);
    EXPECT_TRUE(IsOpen()) << "a new wait after coming back";
}

TEST_F(ShopPresenterTest, ThePanelSellsByButtonNameAndTheBoughtRateWalksThePlayer) {
    EXPECT_FALSE(ClickByName(world, ShopButtonNames::kPlayerSpeed)) << "closed: nothing to click";
    MoveStack(kInZone);
    Run(kWaitTicks - 1);
    ASSERT_TRUE(IsOpen());

    ASSERT_TRUE(ClickByName(world, ShopButtonNames::kPlayerSpeed));
    EXPECT_EQ(holder->Value(), 50);
    EXPECT_EQ(Engine::Preferences().GetInt("PlayerSpeedRateGUID", -1), 1);
    EXPECT_EQ(panel.playerSpeed.price->Content(), "300");
    // The panel has to be closed before the walk, because the joystick input is disabled while it
    // is open.
    ASSERT_TRUE(ClickByName(world, ShopButtonNames::kClose));

    Engine::JoystickDriver stick(*scene.joystick);
    stick.Hold(Engine::Vec2{1.0f, 0.0f});
    Run(2);
    // The base speed of 5 times the bought rate of 1.1 gives 5.5, so the upgrade must act on the
    // actual movement and not just on the label.
    EXPECT_NEAR(PlayerSpeed(), 5.0f * 1.1f, 1e-4f);
}

}  // namespace
}  // namespace ShopTesting
