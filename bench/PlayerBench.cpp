// A frame of the player walking a furnished room by the joystick: the input source and widget, the
// player's body against static furniture, doors, labels facing the camera, the camera follower and the
// camera brain's evaluation after the frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "model/StackableTypes.h"
#include "player/CameraFollow.h"
#include "player/DoorOpener.h"
#include "player/DoorZone.h"
#include "player/FaceToCamera.h"
#include "player/JoystickInput.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerMovement.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackHolder.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;

// Owns the world. The two pointers refer to components created in it: they are null until
// BuildRoom has run and must not outlive `world`.
struct Room {
    Engine::World world;
    Engine::Joystick* joystick = nullptr;
    Engine::CameraBrain* brain = nullptr;
};

// `size` lies on the ground: its first number spans x and its second spans z, as the walls below
// show.
void Box(Engine::World& w, const Vec3& position, const Vec2& size, bool trigger = false) {
    Engine::GameObject& object = w.CreateObject("Furniture");
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
}

// Each object is made before the ones that point at it: the input before the joystick, the stack
// before the player's animation, the player before the camera rig. Keep that order when adding
// objects, since the links are plain addresses.
void BuildRoom(Room& room, int furniture, int labels) {
    room.world.LoadScene([&](Engine::World& w) {
        auto& input = w.CreateObject("Input").AddComponent<Engine::InputSource>();
        room.joystick = &w.CreateObject("Joystick").AddComponent<Engine::Joystick>();
        room.joystick->_input = &input;

        // A 20 m room with furniture on a grid and two doors.
        Box(w, Vec3(0.0f, 0.0f, 10.5f), Vec2(22.0f, 1.0f));
        Box(w, Vec3(0.0f, 0.0f, -10.5f), Vec2(22.0f, 1.0f));
        // The walls are 1 thick and centred 10.5 from the middle, so their inner faces stand at 10
        // and leave the 20 m free. Their length of 22 reaches the outer faces, which closes the
        // corners.
        Box(w, Vec3(10.5f, 0.0f, 0.0f), Vec2(1.0f, 22.0f));
        Box(w, Vec3(-10.5f, 0.0f, 0.0f), Vec2(1.0f, 22.0f));
        for (int i = 0; i < furniture; ++i)
            Box(w, Vec3(-8.0f + 4.0f * static_cast<float>(i % 5), 0.0f, -8.0f + 4.0f * static_cast<float>(i / 5 % 5)),
                Vec2(1.0f, 1.0f));
        // Each door covers x from 5 to 7 (or -7 to -5) and z from -1 to 1, which fits between the
        // furniture columns at 4 and 8, whose boxes reach 4.5 and start at 7.5.
        for (float x : {-6.0f, 6.0f}) {
            Engine::GameObject& door = w.CreateObject("Door");
            door.GetTransform().SetPosition(Vec3(x, 0.0f, 0.0f));
            door.AddComponent<Engine::BoxCollider>().SetSize(Vec2(2.0f, 2.0f));
            // The right side of an assignment is evaluated first, so the Animator is added before
            // the DoorZone that points at it.
            door.AddComponent<DoorZone>()._animator = &door.AddComponent<Engine::Animator>();
        }

        Engine::GameObject& stackObject = w.CreateObject("PlayerStack");
        auto& holder = stackObject.AddComponent<StackHolder>();
        holder._stackContainer = &w.CreateObject("Pile", &stackObject.GetTransform()).GetTransform();
        // Static because the presenter is given its address and is used in frames long after this
        // callback has returned; a plain local would leave a dangling pointer.
        static const Cradlewick::Model::StackableTypes kBabies{{Cradlewick::Model::StackableType::Baby}};
        auto& stack = stackObject.AddComponent<PlayerStackPresenter>();
        stack._stackView = &holder;
        stack._stackCapacity = 5;
        stack._allTypesThatCanBeAdded = {&kBabies};

        Engine::GameObject& player = w.CreateObject("Player");
        // The start is clear of the furniture: the nearest box, at the origin, has its corner at
        // (0.5, 0.5), about 0.71 away, and the player's radius is 0.4.
        player.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 1.0f));
        player.AddComponent<Engine::Rigidbody>();
        player.AddComponent<Engine::CircleCollider>().SetRadius(0.4f);
        player.AddComponent<DoorOpener>();
        // Body, collider and movement sit on the player, while the animator sits on this child,
        // which movement receives separately as `_playerModel`.
        Engine::GameObject& model = w.CreateObject("Model", &player.GetTransform());
        model.AddComponent<Engine::Animator>();
        auto& animation = model.AddComponent<PlayerAnimation>();
        animation._playerStack = &stack;
        auto& movement = player.AddComponent<PlayerMovement>();
        movement._animation = &animation;
        movement._playerModel = &model.GetTransform();
        movement._speed = 5.0f;
        auto& joystickInput = player.AddComponent<JoystickInput>();
        joystickInput._movement = &movement;
        joystickInput._joystick = room.joystick;

        // Labels stand ten to a row: number 23 is at x = 3, z = 2. Even and odd ones differ in
        // `_xRotate`, so both settings are measured.
        for (int i = 0; i < labels; ++i) {
            Engine::GameObject& label = w.CreateObject("Label");
            label.GetTransform().SetPosition(Vec3(static_cast<float>(i % 10), 2.0f, static_cast<float>(i / 10)));
            label.AddComponent<FaceToCamera>()._xRotate = i % 2 == 0;
        }

        // The gameplay camera follows this rig and not the player, so CameraFollow is part of the
        // measured path; only its look-at target is the player itself.
        Engine::GameObject& rig = w.CreateObject("Rig");
        auto& follow = rig.AddComponent<CameraFollow>();
        follow._target = &player.GetTransform();
        follow._offset = Vec3(0.0f, 12.0f, -8.0f);
        auto& gameplay = w.CreateObject("Gameplay camera").AddComponent<Engine::VirtualCamera>();
        gameplay._follow = &rig.GetTransform();
        gameplay._lookAt = &player.GetTransform();
        auto& area = w.CreateObject("Area camera").AddComponent<Engine::VirtualCamera>();
        area._priority = 0;

        Engine::GameObject& camera = w.CreateObject("Main Camera");
        camera.AddComponent<Engine::Camera>();
        room.brain = &camera.AddComponent<Engine::CameraBrain>();
    });
}

// The argument is the number of labels. Comparing the runs with 0 and 50 shows what the labels
// cost, as the rest of the room is the same.
void BM_Frame_PlayerWalkingAFurnishedRoom(benchmark::State& state) {
    Room room;
    BuildRoom(room, 25, static_cast<int>(state.range(0)));
    // Must come after BuildRoom, because `room.joystick` is null before it.
    Engine::JoystickDriver thumb(*room.joystick);
    int frame = 0;
    for (auto _ : state) {
        // A new heading every second: the player crosses the room, meets furniture and walls, opens doors.
        const float angle = static_cast<float>(frame / 50) * 2.4f;
        // The integer division holds the angle for 50 frames of 0.02 s. Frames 0 to 49 head along
        // (1, 0), frames 50 to 99 use 2.4 radians, about (-0.74, 0.68). The vector has length 1
        // whatever the angle.
        thumb.Hold(Vec2{std::cos(angle), std::sin(angle)});
        room.world.Frame(0.02f);
        room.brain->Evaluate();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame_PlayerWalkingAFurnishedRoom)->Arg(0)->Arg(50);

// No thumb holds the joystick here. The walls, doors, stack and player remain; only furniture and
// labels are left out.
void BM_Frame_BareRoomWith8VirtualCameras(benchmark::State& state) {
    Room room;
    BuildRoom(room, 0, 0);
    // Six shots join the gameplay and area cameras of BuildRoom to make eight. Their priorities
    // run 0, 1, 2, 0, 1, 2, so the brain also meets ties.
    for (int i = 0; i < 6; ++i)
        room.world.CreateObject("Shot").AddComponent<Engine::VirtualCamera>()._priority = i % 3;
    for (auto _ : state) {
        room.world.Frame(0.02f);
        room.brain->Evaluate();
    }
}
BENCHMARK(BM_Frame_BareRoomWith8VirtualCameras);

}  // namespace
