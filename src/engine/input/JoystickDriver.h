#pragma once
// JoystickDriver: scripted input for the joystick, through the same input source the window feeds. It
// moves one pointer as a thumb would: down on the stick's centre, dragged to the wanted deflection,
// lifted. Used by the headless runner and the tests; it holds no scene state of its own beyond the
// pointer it pressed.
#include "base/Ref.h"
#include "engine/core/Math.h"

namespace Engine {

class InputSource;
class Joystick;

class JoystickDriver {
public:
    static constexpr int kDefaultPointerId = 0;

    // `joystick` must have its input source set; both are referred to, not owned.
    explicit JoystickDriver(Joystick& joystick, int pointerId = kDefaultPointerId);

    // Puts the thumb down on the centre unless it is down already, then drags it to `deflection`
    // (units of the stick's radius; longer than 1 pins the handle at the rim). Returns whether the
    // thumb is down (false: the source ignored the press, another pointer being down with multi-touch off).
    bool Hold(const Vec2& deflection);
    // Lifts the thumb if it is down.
    void Release();
    bool IsDown() const;

private:
    Ref<Joystick> _joystick;
    Ref<InputSource> _input;
    int _pointerId;
};

}  // namespace Engine
