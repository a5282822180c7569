#pragma once
// The player as the level builds it, walked by scripted input through the joystick's own input source:
// an input object, the joystick widget, and the player (rigid body, movement, joystick input, door
// opener) with its model (animator, animation) and the stack it carries; on request, on a navigation
// surface that its body blocks.
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickDriver.h"
#include "engine/nav/NavBlocker.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "model/StackableTypes.h"
#include "player/DoorOpener.h"
#include "player/JoystickInput.h"
#include "player/Player.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerMovement.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackTestScene.h"

namespace PlayerTesting {

using Engine::Vec2;
using Engine::Vec3;

constexpr float kFrame = 0.02f;

struct PlayerSettings {
    Vec3 position{0.0f};
    float speed = 5.0f;
    // The stick's centre at the screen origin and a radius of one pixel, so a deflection comes through
    // the pointer exactly.
    Vec2 stickPosition{0.0f, 0.0f};
    float stickRadius = 1.0f;
    // Anything else the test wants in the same build (walls, volumes, a camera).
    std::function<void(Engine::World&)> extra;
    // Set: a navigation surface built from it first, and the player a blocker of its radius on it.
    const Engine::NavMeshInput* navFloor = nullptr;
};

struct PlayerScene {
    Engine::InputSource* input;
    Engine::Joystick* joystick;
    Engine::GameObject* player;
    Engine::Rigidbody* body;
    PlayerMovement* movement;
    JoystickInput* joystickInput;
    Engine::Transform* model;
    Engine::Animator* animator;
    PlayerAnimation* animation;
    PlayerStackPresenter* stack;
};

inline PlayerScene LoadPlayerScene(Engine::World& world, const PlayerSettings& settings = {}) {
    static const Cradlewick::Model::StackableTypes kCarried{
        {Cradlewick::Model::StackableType::Baby, Cradlewick::Model::StackableType::BabyInDiapers}};
    PlayerScene scene{};
    world.LoadScene([&](Engine::World& w) {
        if (settings.navFloor)
            w.CreateObject("Navigation").AddComponent<Engine::NavMeshSurface>().Build(*settings.navFloor);
        scene.input = &w.CreateObject("Input").AddComponent<Engine::InputSource>();
        scene.joystick = &w.CreateObject("Joystick").AddComponent<Engine::Joystick>();
        scene.joystick->_input = scene.input;
        scene.joystick->_position = settings.stickPosition;
        scene.joystick->_radius = settings.stickRadius;

        scene.stack = StackTesting::MakeStack<PlayerStackPresenter>(w, {.name = "PlayerStack", .capacity = 5, .sets = {&kCarried}})
                          .presenter;

        Engine::GameObject& player = w.CreateObject("Player");
        player.GetTransform().SetPosition(settings.position);
        scene.player = &player;
        scene.body = &player.AddComponent<Engine::Rigidbody>();
        player.AddComponent<Engine::CircleCollider>().SetRadius(0.5f);
        if (settings.navFloor) player.AddComponent<Engine::NavBlocker>()._radius = 0.5f;
        player.AddComponent<Player>();
        player.AddComponent<DoorOpener>();

        Engine::GameObject& model = w.CreateObject("Model", &player.GetTransform());
        scene.model = &model.GetTransform();
        scene.animator = &model.AddComponent<Engine::Animator>();
        scene.animation = &model.AddComponent<PlayerAnimation>();
        scene.animation->_playerStack = scene.stack;

        scene.movement = &player.AddComponent<PlayerMovement>();
        scene.movement->_animation = scene.animation;
        scene.movement->_playerModel = scene.model;
        scene.movement->_speed = settings.speed;
        scene.joystickInput = &player.AddComponent<JoystickInput>();
        scene.joystickInput->_movement = scene.movement;
        scene.joystickInput->_joystick = scene.joystick;

        if (settings.extra) settings.extra(w);
    });
    return scene;
}

}  // namespace PlayerTesting
