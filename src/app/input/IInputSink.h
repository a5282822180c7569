#pragma once
// Where input goes: the game (its joystick and its buttons), a recorder, or both. Scripted playback, the
// autoplay bot and the window all feed one of these between frames, on the main thread.
#include <string_view>

namespace Cradlewick::App {

class IInputSink {
public:
    virtual ~IInputSink() = default;
    // The joystick's deflection from now on, each axis in [-1, 1], until the next call.
    virtual void SetJoystick(float x, float y) = 0;
    // A press of the button called `name` (names contain no blanks and no '#').
    virtual void Click(std::string_view name) = 0;
    // A press of the key called `name` ("escape").
    virtual void Key(std::string_view name) = 0;
};

// Takes input and does nothing with it: the sink of a game's own step when a test drives it by hand.
class NullInputSink final : public IInputSink {
public:
    void SetJoystick(float, float) override {}
    void Click(std::string_view) override {}
    void Key(std::string_view) override {}
};

}  // namespace Cradlewick::App
