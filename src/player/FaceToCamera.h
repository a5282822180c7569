#pragma once
// FaceToCamera: turns a label or marker every frame so that it faces the way the main camera looks
// (its forward axis along the camera's, away from the camera). With _xRotate false the tilt about its
// own x axis is removed afterwards, so it stays upright and only turns about its vertical axis.
// Without a main camera in the world it does nothing.
#include <optional>

#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class FaceToCamera : public Engine::Component {
public:
    // Scene settings.
    bool _xRotate = true;

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Ref<Engine::Transform> _camera;  // the main camera's transform, looked up on creation
    // What the last turn was worked out from, and the local rotation it gave.
    struct Facing {
        Engine::Vec3 cameraForward;
        const Engine::Transform* parent;
        Engine::Quat parentRotation;
        bool xRotate;
        Engine::Quat local;
    };
    std::optional<Facing> _facing;
};
