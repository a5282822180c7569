#pragma once
// JoystickInput: reads the on-screen joystick every frame and walks the player with it, in fixed world
// axes (the stick's x to world x, its y to world z). A released stick stops the player on every frame,
// not only on the frame of release. Switching this component off halts the player at once (the shop
// does so while its panel is open); switched on again it reads the stick from the next frame on.
//
// On creation it switches multi-touch off for the whole application (the joystick's input source), so
// a second finger cannot take the stick over.
#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Joystick;
}
class PlayerMovement;

class JoystickInput : public Engine::Component {
public:
    // Scene settings.
    Engine::Ref<PlayerMovement> _movement;
    Engine::Ref<Engine::Joystick> _joystick;

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;
    void OnDisable() override;
};
