// The player walked by the joystick's own input source (thumb down, drag, lift), as the window and the
// scripted input drive it, through a money zone and into a buy zone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/PreferenceStore.h"
#include "economy/EconomyTestScene.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickDriver.h"
#include "MemoryPreferencesScope.h"
#include "player/JoystickInput.h"

namespace EconomyTesting {
namespace {

class JoystickWalkTest : public testing::Test {
protected:
    void Build(int balance) {
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        world.LoadScene([&](World& w) {
            auto& input = w.CreateObject("Input").AddComponent<Engine::InputSource>();
            joystick = &w.CreateObject("Joystick").AddComponent<Engine::Joystick>();
            joystick->_input = &input;
            joystick->_radius = 1.0f;

            moneyZone = &MakeMoneyZone(w, "MoneyZone", Vec3{0.0f, 0.0f, 0.0f});
            reference = &MakeReference(w);
            buyZone = MakeBuyZone(w, "Bed1", 100, Vec3{8.0f, 0.0f, 0.0f}, reference);

            player = MakePlayer(w, Vec3{-6.0f, 0.0f, 0.0f});
            player.stick->SetEnabled(false);  // the joystick drives this player
            auto& joystickInput = player.object->AddComponent<JoystickInput>();
            joystickInput._movement = player.movement;
            joystickInput._joystick = joystick;
        });
        for (int i = 0; i < 3; ++i) moneyZone->Add(&MakeNote(world, "Note" + std::to_string(i), 5));
        world.RunFrames(30, kFrame);  // the notes settle in their cells
        driver = std::make_unique<Engine::JoystickDriver>(*joystick);
    }

    // Holds the stick right until the player has passed `x`; returns the frames it took.
    int WalkRightPast(float x) {
        int frames = 0;
        while (player.object->GetTransform().Position().x < x && frames < 1000) {
            driver->Hold(Vec2{1.0f, 0.0f});
            world.Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    Engine::Joystick* joystick = nullptr;
    MoneyZone* moneyZone = nullptr;
    UnlockableReference<>* reference = nullptr;
    TestBuyZone buyZone;
    TestPlayer player;
    std::unique_ptr<Engine::JoystickDriver> driver;
};

TEST_F(JoystickWalkTest, WalkingThroughAMoneyZoneCollectsItsNotesAndSavesTheBalance) {
    Build(0);
    WalkRightPast(0.0f);  // into the zone's middle
    driver->Release();
    world.RunFrames(20, kFrame);  // every note's flight ends
    EXPECT_EQ(moneyZone->Dollars(), 0);
    EXPECT_EQ(player.holder->Value(), 15);
    EXPECT_EQ(Engine::Preferences().GetString("MoneyBalance"), "{\"_value\":15}");
}

TEST_F(JoystickWalkTest, ABuyZoneIsPaidOnlyOnceTheThumbIsLifted) {
    Build(1000);
    const int walked = WalkRightPast(8.0f);  // through the money zone and into the buy zone
    ASSERT_LT(walked, 1000);
    world.RunFrames(10, kFrame);
    EXPECT_TRUE(player.movement->IsMoving()) << "the thumb is still down";
    const int beforeStopping = player.holder->Value();
    EXPECT_EQ(beforeStopping, 1015) << "walking pays nothing";

    driver->Release();
    world.RunFrames(80, kFrame);
    EXPECT_FALSE(player.movement->IsMoving());
    EXPECT_EQ(player.holder->Value(), beforeStopping - 100);
    EXPECT_FALSE(buyZone.label->GetGameObject().ActiveSelf()) << "the paid zone hides its label";
    EXPECT_EQ(CountObjects(world, "Bed"), 1);
}

}  // namespace
}  // namespace EconomyTesting
