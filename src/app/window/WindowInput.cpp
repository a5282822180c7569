/*
 * Translates SDL events into pointer and direction-key calls on the scene's input source, and
 * returns an action for what the application must do itself. Handle is the entry point: it drops
 * duplicate mouse and touch events, converts positions through the sizes given to SetScreen, and
 * sends presses through Press, which may move the stick first. Targets are looked up again on use,
 * so without an input source the window actions still work and the rest is ignored.
 */
#include "app/window/WindowInput.h"

#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"

namespace Cradlewick::App {

using Engine::DirectionKey;
using Engine::Vec2;

void WindowInput::SetTargets(Engine::InputSource* input, Engine::Joystick* joystick) {
    _input = input;
    _joystick = joystick;
}

// A size of zero would make FromWindowPoint divide by zero, so both are kept at 1 or more.
void WindowInput::SetScreen(const Vec2& windowPoints, const Vec2& drawablePixels) {
    _windowPoints = glm::max(windowPoints, Vec2{1.0f});
    _drawablePixels = glm::max(drawablePixels, Vec2{1.0f});
}

// With a 400x300 point window and an 800x600 pixel drawable the scale is 2, so (100, 50) becomes
// (200, 500): y is scaled, then flipped.
Vec2 WindowInput::FromWindowPoint(float x, float y) const {
    const Vec2 scale = _drawablePixels / _windowPoints;
    return {x * scale.x, _drawablePixels.y - y * scale.y};
}

// On an 800x600 drawable, (0.25, 0.5) becomes (200, 300). No point size is needed, as fractions do
// not depend on it.
Vec2 WindowInput::FromTouchFraction(float x, float y) const {
    return {x * _drawablePixels.x, (1.0f - y) * _drawablePixels.y};
}

// The mask keeps 30 bits, so the result runs from 1 to 1073741824: it fits an int and cannot equal
// kMousePointer. Finger 0 becomes pointer 1.
int WindowInput::TouchPointer(SDL_FingerID finger) {
    // Past the mouse's id; finger ids are small counters on every platform SDL supports.
    return 1 + static_cast<int>(static_cast<unsigned long long>(finger) & 0x3fffffffULL);
}

void WindowInput::Press(int pointer, const Vec2& at) {
    Engine::InputSource* input = _input.Get();
    if (!input) return;
    Engine::Joystick* joystick = _joystick.Get();
    // Just the first pointer moves the stick. A second finger landing while another is down, or
    // while the stick is held, leaves its centre alone. The move must come before PointerDown, so
    // that the press is judged against the new centre.
    if (joystick && !joystick->IsHeld() && input->Pointers().empty()) joystick->_position = at;
    input->PointerDown(pointer, at);
}

void WindowInput::SetDirectionKey(SDL_Keycode key, bool held) {
    Engine::InputSource* input = _input.Get();
    if (!input) return;
    switch (key) {
        case SDLK_a:
        case SDLK_LEFT: input->SetKey(DirectionKey::Left, held); break;
        case SDLK_d:
        case SDLK_RIGHT: input->SetKey(DirectionKey::Right, held); break;
        case SDLK_w:
        case SDLK_UP: input->SetKey(DirectionKey::Up, held); break;
        case SDLK_s:
        case SDLK_DOWN: input->SetKey(DirectionKey::Down, held); break;
        default: break;
    }
}

// May run twice for one event, since Handle calls it on losing focus and WindowGame::SetPaused
// calls it again. The direction keys are cleared one by one so that no direction stays held
// through a pause.
void WindowInput::ReleaseAll() {
    Engine::InputSource* input = _input.Get();
    if (!input) return;
    input->ReleaseAll();
    for (DirectionKey key : {DirectionKey::Left, DirectionKey::Right, DirectionKey::Up, DirectionKey::Down})
        input->SetKey(key, false);
}

// Pointer and key events return None even when they were used; the result speaks only of what is
// left for the application.
WindowAction WindowInput::Handle(const SDL_Event& event) {
    Engine::InputSource* input = _input.Get();
    switch (event.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: ReleaseAll(); return WindowAction::Pause;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: return WindowAction::Resume;
                // SDL sends this for size changes made by the program as well as by the user,
                // unlike its RESIZED event.
                case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowAction::Resized;
                case SDL_WINDOWEVENT_CLOSE: return WindowAction::Quit;
                default: return WindowAction::None;
            }
        case SDL_APP_WILLENTERBACKGROUND: ReleaseAll(); return WindowAction::Pause;
        case SDL_APP_DIDENTERFOREGROUND: return WindowAction::Resume;
        case SDL_APP_TERMINATING: return WindowAction::Quit;

        case SDL_MOUSEBUTTONDOWN:
            // Other buttons are ignored here and on release, so a right click during a left drag
            // does not end it.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return WindowAction::None;
            Press(kMousePointer, FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return WindowAction::None;
        case SDL_MOUSEMOTION:
            // Moves are passed on with or without a button down.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !input) return WindowAction::None;
            input->PointerMove(kMousePointer,
                               FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return WindowAction::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !input)
                return WindowAction::None;
            input->PointerUp(kMousePointer);
            return WindowAction::None;

        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return WindowAction::None;
            Press(TouchPointer(event.tfinger.fingerId), FromTouchFraction(event.tfinger.x, event.tfinger.y));
            return WindowAction::None;
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !input) return WindowAction::None;
            input->PointerMove(TouchPointer(event.tfinger.fingerId), FromTouchFraction(event.tfinger.x, event.tfinger.y));
            return WindowAction::None;
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !input) return WindowAction::None;
            input->PointerUp(TouchPointer(event.tfinger.fingerId));
            return WindowAction::None;

        case SDL_KEYDOWN:
            // Key repeat would otherwise flip the mute on and off, or count many Escapes, while
            // the key is held.
            if (event.key.repeat) return WindowAction::None;
            if (event.key.keysym.sym == SDLK_ESCAPE) return WindowAction::Escape;
            if (event.key.keysym.sym == SDLK_m) return WindowAction::ToggleMute;
            SetDirectionKey(event.key.keysym.sym, true);
            return WindowAction::None;
        // Escape and M come through here too when released, and fall to the default case of
        // SetDirectionKey.
        case SDL_KEYUP: SetDirectionKey(event.key.keysym.sym, false); return WindowAction::None;
        default: return WindowAction::None;
    }
}

}  // namespace Cradlewick::App
