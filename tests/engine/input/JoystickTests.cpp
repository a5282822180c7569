/*
 * Drives an on-screen stick through its input source and checks the direction it reports. Presses,
 * moves and releases go into the source, which refuses some pointers depending on multi-touch; the
 * stick follows the one pointer that grabbed it, and falls back to the direction keys when none
 * holds it. Some tests feed the source directly, others go through a driver that plays the part of
 * a thumb. Each test gets its own world with one source and one stick.
 */
#include "engine/input/Joystick.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/JoystickDriver.h"

namespace {

using Engine::DirectionKey;
using Engine::InputSource;
using Engine::Joystick;
using Engine::Vec2;

void ExpectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
}

class JoystickTest : public testing::Test {
protected:
    JoystickTest() {
        world.LoadScene([this](Engine::World& w) {
            input = &w.CreateObject("Input").AddComponent<InputSource>();
            joystick = &w.CreateObject("Joystick").AddComponent<Joystick>();
            joystick->_input = input;
            joystick->_position = kCentre;
            // With this radius an offset in pixels divided by 100 is the direction, and the dead
            // zone of 0.2 ends 20 pixels from the centre.
            joystick->_radius = 100.0f;
            joystick->_deadZone = 0.2f;
        });
    }

    static constexpr Vec2 kCentre{200.0f, 150.0f};
    Engine::World world;
    InputSource* input = nullptr;
    Joystick* joystick = nullptr;
};

// The handlers write every event into one log, so the comparison at the end also proves that
// refused presses raise no event at all.
TEST_F(JoystickTest, TheSourceTracksEveryPointerWithMultiTouchAndOnlyTheFirstWithout) {
    std::vector<std::string> log;
    Engine::Subscriptions subscriptions;
    subscriptions += input->PointerPressed.Subscribe([&](int id, Vec2) { log.push_back("down " + std::to_string(id)); });
    subscriptions += input->PointerMoved.Subscribe([&](int id, Vec2) { log.push_back("move " + std::to_string(id)); });
    subscriptions += input->PointerReleased.Subscribe([&](int id) { log.push_back("up " + std::to_string(id)); });

    EXPECT_TRUE(input->MultiTouchEnabled());
    EXPECT_TRUE(input->PointerDown(1, Vec2{0.0f}));
    EXPECT_FALSE(input->PointerDown(1, Vec2{5.0f})) << "already down";
    EXPECT_TRUE(input->PointerDown(2, Vec2{0.0f}));
    EXPECT_EQ(input->Pointers().size(), 2u);

    // Switching multi-touch off keeps the pointers that are down but takes no new one while any is.
    input->SetMultiTouchEnabled(false);
    // Pointer 2 is still down after this, which is why pointer 3 is refused next.
    input->PointerUp(1);
    EXPECT_FALSE(input->PointerDown(3, Vec2{0.0f}));
    // Pointer 3 was refused, so its move and release must leave no trace in the log.
    input->PointerMove(3, Vec2{1.0f});
    input->PointerUp(3);
    input->PointerUp(2);
    EXPECT_TRUE(input->PointerDown(3, Vec2{0.0f})) << "nothing down any more";
    input->PointerMove(3, Vec2{1.0f});
    // Pointer 3 is still down here; the closing "up 3" in the log comes from this call.
    input->ReleaseAll();

    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "down 2", "up 1", "up 2", "down 3", "move 3", "up 3"}));
    EXPECT_TRUE(input->Pointers().empty());
}

struct Drag {
    const char* name;
    Vec2 to;  // offset from the centre, pixels
    Vec2 direction;
};
// GoogleTest finds this function by its name and uses it to print the parameter, so a failure
// shows the name of the drag instead of raw bytes.
void PrintTo(const Drag& drag, std::ostream* out) { *out << drag.name; }

// Offsets are divided by the radius of 100: (-30, -40) gives (-0.3, -0.4). (300, 400) is 500
// pixels long, five times the radius, so it is cut to (0.6, 0.8). (12, -16) is exactly 20 long,
// which still counts as the dead zone. Just outside it the value starts at 0.21 and not near zero,
// as the range is not stretched.
const Drag kDrags[] = {
    {"FullRight", {100.0f, 0.0f}, {1.0f, 0.0f}},
    {"HalfUp", {0.0f, 50.0f}, {0.0f, 0.5f}},
    {"DownLeft", {-30.0f, -40.0f}, {-0.3f, -0.4f}},
    {"PastTheRimIsCutToLengthOne", {300.0f, 400.0f}, {0.6f, 0.8f}},
    {"InsideTheDeadZone", {12.0f, -16.0f}, {0.0f, 0.0f}},
    {"OnTheDeadZoneEdge", {20.0f, 0.0f}, {0.0f, 0.0f}},
    {"JustOutsideTheDeadZone", {0.0f, -21.0f}, {0.0f, -0.21f}},
};

class JoystickDrag : public JoystickTest, public testing::WithParamInterface<Drag> {};

TEST_P(JoystickDrag, DirectionIsTheHandleOffsetInRadiiCutToOneAndZeroInTheDeadZone) {
    // This point is about 108 pixels from the centre, outside the circle of the radius but within
    // the square, and must grab the stick all the same.
    ASSERT_TRUE(input->PointerDown(7, kCentre + Vec2{-60.0f, 90.0f}));  // inside the square background
    ASSERT_TRUE(joystick->IsHeld());
    input->PointerMove(7, kCentre + GetParam().to);
    ExpectNear(joystick->Direction(), GetParam().direction);
    EXPECT_LE(glm::length(joystick->Direction()), 1.0f);

    input->PointerUp(7);
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
}

// The drag names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(JoystickTest, JoystickDrag, testing::ValuesIn(kDrags),
                         [](const testing::TestParamInfo<Drag>& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, OnlyAPressOnTheStickGrabsItAndOnlyThatPointerMovesIt) {
    input->PointerDown(1, kCentre + Vec2{101.0f, 0.0f});  // beside the background
    // Dragging a pointer onto the stick does not grab it when the press was elsewhere.
    input->PointerMove(1, kCentre + Vec2{50.0f, 0.0f});
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));

    // Grabs the stick 40 pixels from the centre, which gives -0.4 at once, without any move.
    // Pointer 3 then presses, moves and lifts on the same stick and must change nothing.
    input->PointerDown(2, kCentre + Vec2{0.0f, -40.0f});  // multi-touch is on in this scene
    input->PointerDown(3, kCentre);
    input->PointerMove(3, kCentre + Vec2{100.0f, 0.0f});
    input->PointerUp(3);
    ExpectNear(joystick->Direction(), Vec2{0.0f, -0.4f});
    input->PointerUp(1);
    ExpectNear(joystick->Direction(), Vec2{0.0f, -0.4f});
}

TEST_F(JoystickTest, DirectionKeysDriveTheStickAtFullDeflectionWhileNoPointerHoldsIt) {
    input->SetKey(DirectionKey::Right, true);
    EXPECT_EQ(joystick->Direction(), Vec2(1.0f, 0.0f));
    input->SetKey(DirectionKey::Up, true);
    // Two keys would give (1, 1), which is shortened to length one: 1 / sqrt(2) on each axis.
    ExpectNear(joystick->Direction(), Vec2{0.70710678f, 0.70710678f});
    input->SetKey(DirectionKey::Left, true);  // left and right cancel
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f, 1.0f));

    Engine::JoystickDriver thumb(*joystick);
    thumb.Hold(Vec2{0.0f, -0.5f});
    ExpectNear(joystick->Direction(), Vec2{0.0f, -0.5f});  // the thumb wins over the keys
    // The keys are still set, so letting go brings back their direction and not zero.
    thumb.Release();
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f, 1.0f));
}

TEST_F(JoystickTest, SwitchedOffTheWidgetLetsGoAndReportsZeroUntilPressedAgain) {
    Engine::JoystickDriver thumb(*joystick);
    ASSERT_TRUE(thumb.Hold(Vec2{1.0f, 0.0f}));
    joystick->SetEnabled(false);
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    // The pointer is still down at the source and moves over the switched-off stick; the stick
    // must not pick it up, now or when it is switched on again.
    input->PointerMove(Engine::JoystickDriver::kDefaultPointerId, joystick->ScreenPoint(Vec2{0.0f, 1.0f}));

    joystick->SetEnabled(true);
    EXPECT_FALSE(joystick->IsHeld()) << "a pointer that went down before is not the stick's";
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    thumb.Release();
    ASSERT_TRUE(thumb.Hold(Vec2{0.0f, 1.0f}));
    ExpectNear(joystick->Direction(), Vec2{0.0f, 1.0f});
}

TEST_F(JoystickTest, AThumbWhoseSecondTouchIsRefusedDoesNotMoveTheStick) {
    input->SetMultiTouchEnabled(false);
    // With multi-touch off this finger takes the only place, so the source refuses the thumb's
    // press and the driver must not believe it is down.
    input->PointerDown(9, Vec2{900.0f, 900.0f});  // a finger elsewhere on the screen
    Engine::JoystickDriver thumb(*joystick);
    EXPECT_FALSE(thumb.Hold(Vec2{1.0f, 0.0f}));
    EXPECT_FALSE(thumb.IsDown());
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
}

}  // namespace
