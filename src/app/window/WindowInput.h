#pragma once
// WindowInput: SDL's events as the game's input. Pointers and direction keys go to the scene's
// Engine::InputSource; what the application itself must do (quit, pause, mute, Escape) comes back as a
// WindowAction.
//
// One stream per pointer device: real mouse events drive pointer kMousePointer; touches drive their own
// pointers; mouse events SDL makes up from touches (and touches made up from the mouse) are dropped, so a
// drag never arrives twice. Positions become drawable pixels with the origin at the bottom left.
// The joystick floats: a press moves its centre to the thumb first, so it grabs the stick wherever it
// lands (the HUD draws it there). WASD and the arrow keys are the direction keys; M mutes.
//
// The input source and joystick are referred to, not owned; both may be gone (scene reloads). Main thread.
#include <SDL.h>

#include "base/Ref.h"
#include "engine/core/Math.h"

namespace Engine {
class InputSource;
class Joystick;
}  // namespace Engine

namespace Cradlewick::App {

enum class WindowAction { None, Quit, Pause, Resume, Escape, ToggleMute, Resized };

class WindowInput {
public:
    static constexpr int kMousePointer = 0;

    void SetTargets(Engine::InputSource* input, Engine::Joystick* joystick);
    // The window's size in points and its drawable's in pixels (they differ on high-DPI screens).
    void SetScreen(const Engine::Vec2& windowPoints, const Engine::Vec2& drawablePixels);

    WindowAction Handle(const SDL_Event& event);
    // Lets go of every pointer and key (the window lost focus).
    void ReleaseAll();

    // Drawable pixels, origin bottom left, of a mouse position in window points (origin top left).
    Engine::Vec2 FromWindowPoint(float x, float y) const;
    // Of a touch position as SDL gives it, a fraction of the window (origin top left).
    Engine::Vec2 FromTouchFraction(float x, float y) const;
    static int TouchPointer(SDL_FingerID finger);

private:
    void Press(int pointer, const Engine::Vec2& at);
    void SetDirectionKey(SDL_Keycode key, bool held);

    Engine::Ref<Engine::InputSource> _input;
    Engine::Ref<Engine::Joystick> _joystick;
    Engine::Vec2 _windowPoints{1.0f, 1.0f};
    Engine::Vec2 _drawablePixels{1.0f, 1.0f};
};

}  // namespace Cradlewick::App
