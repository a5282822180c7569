// SDL events as the scene's input: one stream per drag, the floating stick, keys, and the app's actions.
#include <gtest/gtest.h>

#include "app/window/WindowInput.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"

namespace Cradlewick::App {
namespace {

using Engine::Vec2;

// Feeds hand-built SDL events straight to the translator and reads the result from a real
// InputSource and Joystick. No SDL window or event queue takes part, and no frame is run, so what
// the tests expect must hold as soon as Handle returns.
class WindowInputTest : public testing::Test {
protected:
    Engine::World world;
    Engine::InputSource* input = nullptr;
    Engine::Joystick* joystick = nullptr;
    WindowInput windowInput;

    void SetUp() override {
        world.LoadScene([&](Engine::World& w) {
            input = &w.CreateObject("Input").AddComponent<Engine::InputSource>();
            joystick = &w.CreateObject("Joystick").AddComponent<Engine::Joystick>();
            joystick->_input = input;
            // In drawable pixels: full deflection is a drag of 100 pixels, which is 50 mouse units
            // on this screen.
            joystick->_radius = 100.0f;
        });
        input->SetMultiTouchEnabled(false);
        windowInput.SetTargets(input, joystick);
        // The window is 540x960 and its drawable area twice that, so a mouse coordinate doubles on
        // its way to the scene.
        windowInput.SetScreen({540, 960}, {1080, 1920});  // high DPI
    }

    // SDL_Event is a union: a motion event and a button event keep x, y and which in different
    // members, so the type decides which one is filled.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left. The default
    // touch id stands for a real device; a test passes SDL_MOUSE_TOUCHID for a touch made from the
    // mouse.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The zeroed event leaves key.repeat at 0, so this is a fresh press unless the test sets it.
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
};

TEST_F(WindowInputTest, AMouseDragGrabsTheStickWhereItLandsAndDeflectsIt) {
    windowInput.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 800));
    EXPECT_TRUE(joystick->IsHeld());
    // x is 100 * 2 = 200; y is flipped and doubled, (960 - 800) * 2 = 320.
    EXPECT_EQ(joystick->_position, (Vec2{200.0f, 320.0f}));  // drawable pixels, origin bottom left
    windowInput.Handle(Mouse(SDL_MOUSEMOTION, 125, 800));  // 50 pixels right: half a radius
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-5f);
    EXPECT_NEAR(joystick->Direction().y, 0.0f, 1e-5f);
    windowInput.Handle(Mouse(SDL_MOUSEMOTION, 100, 700));  // up 200 pixels: pinned at the rim
    EXPECT_NEAR(joystick->Direction().y, 1.0f, 1e-5f);
    windowInput.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 700));
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), (Vec2{0.0f, 0.0f}));
}

TEST_F(WindowInputTest, TouchesDriveTheStickAndTheirMadeUpMouseEventsAreDropped) {
    windowInput.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.75f));
    ASSERT_TRUE(joystick->IsHeld());
    // x is 0.5 * 1080 = 540; y is flipped, (1 - 0.75) * 1920 = 480.
    EXPECT_EQ(joystick->_position, (Vec2{540.0f, 480.0f}));
    // SDL's copy of the same touch as a mouse press, and its moves, must not count a second time.
    windowInput.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    windowInput.Handle(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(input->Pointers().size(), 1u);
    EXPECT_EQ(joystick->Direction(), (Vec2{0.0f, 0.0f}));
    // A hundred pixels as a fraction of the height, subtracted because SDL's y grows downwards:
    // one full radius up.
    windowInput.Handle(Finger(SDL_FINGERMOTION, 0.5f, 0.75f - 100.0f / 1920.0f));
    EXPECT_NEAR(joystick->Direction().y, 1.0f, 1e-4f);
    // Touches SDL makes up from the mouse are dropped too.
    windowInput.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(joystick->IsHeld());
    // The same lift from the real touch device does end the drag, so the one before was dropped
    // for its touch id.
    windowInput.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    EXPECT_FALSE(joystick->IsHeld());
}

TEST_F(WindowInputTest, WasdAndArrowsAreTheDirectionKeysAndOtherKeysAreActions) {
    windowInput.Handle(Key(SDL_KEYDOWN, SDLK_w));
    windowInput.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT));
    // Up and right together are scaled to length 1, so each axis is 1 / sqrt(2) and a diagonal is
    // no stronger than a single key.
    EXPECT_NEAR(joystick->Direction().x, 0.70710677f, 1e-5f);
    EXPECT_NEAR(joystick->Direction().y, 0.70710677f, 1e-5f);
    windowInput.Handle(Key(SDL_KEYUP, SDLK_w));
    EXPECT_EQ(joystick->Direction(), (Vec2{1.0f, 0.0f}));
    windowInput.Handle(Key(SDL_KEYDOWN, SDLK_a));
    // Right is still down, and A pulls the opposite way, so the two cancel.
    EXPECT_EQ(joystick->Direction(), (Vec2{0.0f, 0.0f}));

    EXPECT_EQ(windowInput.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE)), WindowAction::Escape);
    EXPECT_EQ(windowInput.Handle(Key(SDL_KEYDOWN, SDLK_m)), WindowAction::ToggleMute);
    // The system repeats a key that is held down; without this check, holding M would keep
    // flipping the mute.
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_m);
    repeat.key.repeat = 1;
    EXPECT_EQ(windowInput.Handle(repeat), WindowAction::None);
}

TEST_F(WindowInputTest, LosingFocusPausesAndLetsGoOfEverything) {
    // A pointer and a key are both down, so the pause has to clear two separate sources of
    // direction. The second pass of the loop starts with nothing held and must still report Pause.
    windowInput.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 800));
    windowInput.Handle(Key(SDL_KEYDOWN, SDLK_s));
    for (Uint8 event : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED)}) {
        EXPECT_EQ(windowInput.Handle(Window(event)), WindowAction::Pause);
        EXPECT_FALSE(joystick->IsHeld());
        EXPECT_EQ(joystick->Direction(), (Vec2{0.0f, 0.0f}));
        EXPECT_TRUE(input->Pointers().empty());
    }
    EXPECT_EQ(windowInput.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED)), WindowAction::Resume);
    EXPECT_EQ(windowInput.Handle(Window(SDL_WINDOWEVENT_CLOSE)), WindowAction::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(windowInput.Handle(quit), WindowAction::Quit);
}

// The input and joystick given to SetTargets belong to the scene. After the unload the fixture's
// plain pointers to them must not be used, so the test looks at the returned actions alone. Window
// events need no scene, so losing focus still pauses.
TEST_F(WindowInputTest, TheSceneGoingAwayLeavesTheTranslatorHarmless) {
    world.UnloadScene();
    EXPECT_EQ(windowInput.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 800)), WindowAction::None);
    EXPECT_EQ(windowInput.Handle(Mouse(SDL_MOUSEMOTION, 100, 800)), WindowAction::None);
    EXPECT_EQ(windowInput.Handle(Key(SDL_KEYDOWN, SDLK_w)), WindowAction::None);
    EXPECT_EQ(windowInput.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST)), WindowAction::Pause);
}

}  // namespace
}  // namespace Cradlewick::App
