/*
 * Works a joystick by sending one pointer id through its input source, so the stick is grabbed by
 * the ordinary press event. Hold can be called repeatedly: it presses only when that pointer is
 * up.
 */
#include "engine/input/JoystickDriver.h"

#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"

namespace Engine {

JoystickDriver::JoystickDriver(Joystick& joystick, int pointerId)
    : _joystick(&joystick), _input(joystick._input), _pointerId(pointerId) {}

bool JoystickDriver::IsDown() const {
    const InputSource* input = _input.Get();
    return input && input->IsDown(_pointerId);
}

bool JoystickDriver::Hold(const Vec2& deflection) {
    InputSource* input = _input.Get();
    Joystick* joystick = _joystick.Get();
    if (!input || !joystick) return false;
    // Pressing at the centre lands inside the stick's square; pressing straight at a deflection of
    // (2, 0) would miss it.
    if (!input->IsDown(_pointerId) && !input->PointerDown(_pointerId, joystick->ScreenPoint(Vec2{0.0f, 0.0f})))
        return false;
    input->PointerMove(_pointerId, joystick->ScreenPoint(deflection));
    // The screen point's float round trip would make the stick depend on the joystick's radius.
    joystick->PlaceHandle(_pointerId, deflection);
    return true;
}

void JoystickDriver::Release() {
    if (InputSource* input = _input.Get()) input->PointerUp(_pointerId);
}

}  // namespace Engine
