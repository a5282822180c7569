#include "player/JoystickInput.h"

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "player/PlayerMovement.h"

void JoystickInput::OnCreate() {
    if (Engine::Joystick* joystick = _joystick.Get())
        if (Engine::InputSource* input = joystick->_input.Get()) input->SetMultiTouchEnabled(false);
}

void JoystickInput::OnUpdate(float) {
    const Engine::Vec2 direction = _joystick->Direction();
    // The zero test is the engine's vector equality, so a deflection of squared length 1e-10 still walks.
    if (Engine::ApproximatelyEqual(direction, Engine::Vec2{0.0f, 0.0f})) {
        _movement->Stop();
    } else {
        _movement->Move(Engine::Vec3{direction.x, 0.0f, direction.y});
    }
}

void JoystickInput::OnDisable() {
    // At scene teardown the player may have gone first.
    if (PlayerMovement* movement = _movement.Get()) movement->Stop();
}
