#pragma once
// CameraFollow: keeps this object (a camera, or anything) at a fixed world offset from a target. It
// places itself after every frame's updates, routines and tweens, so it never lags the target's
// position of that frame; its rotation is never touched.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class CameraFollow : public Engine::Component {
public:
    // Scene settings.
    Engine::Ref<Engine::Transform> _target;
    Engine::Vec3 _offset{0.0f};  // world axes

    // Design time: shows the follower where play will put it.
    void OnValidate() override { Place(); }

protected:
    void OnLateUpdate(float deltaTime) override;

private:
    void Place();
};
