/*
 * Turns the active virtual cameras into one pose per frame. Evaluate() places them, picks the live
 * one, starts or ends a blend and fills _output, which Apply() writes to the transform and Camera.
 * _output survives between calls, so a new blend can start from the pose last shown.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// The world's time adds up float frame times: 100 frames of 0.02 s fall just short of 2 s.
constexpr double kTimeSlack = 1e-5;

CameraPose Mix(const CameraPose& from, const CameraPose& to, float weight) {
    return {glm::mix(from.position, to.position, weight), glm::slerp(from.rotation, to.rotation, weight),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight};
}
}  // namespace

// Flat at both ends, so a blend starts and stops without a jolt. At 0.5 s of 2 s, t is 0.25 and
// the weight 0.0625 * 2.5 = 0.15625.
float CameraBrain::BlendCurve(float fraction) {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::OnStart() {
    const Transform& transform = GetTransform();
    _output.position = transform.Position();
    _output.rotation = transform.Rotation();
    if (const Camera* camera = GetComponent<Camera>()) _output.fieldOfView = camera->_fieldOfView;
    Evaluate();
}

VirtualCamera* CameraBrain::ChooseLive(const World& world) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::ActiveCameras(world)) {
        if (!camera->IsActiveAndEnabled()) continue;
        // Activation numbers do not repeat within a world, so no tie is left and the list's order
        // does not matter.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder()))
            best = camera;
    }
    return best;
}

CameraPose CameraBrain::BlendSource() const {
    // The stored pose is refreshed while the source is active, so once it goes the last refreshed
    // pose remains as the frozen source.
    if (const VirtualCamera* from = _blendFromCamera.Get(); from && from->IsActiveAndEnabled())
        _blendFromPose = from->DesiredPose();
    return _blendFromPose;
}

void CameraBrain::Evaluate() {
    World& world = GetWorld();
    // Returns before the frame is marked as evaluated, so a call made too early does not use up
    // the one after the frame.
    if (world.InFrame() || !IsActiveAndEnabled()) return;
    if (_evaluated && world.FrameCount() == _evaluatedFrame) return;
    _evaluated = true;
    _evaluatedFrame = world.FrameCount();
    const double now = world.Time();

    for (VirtualCamera* camera : VirtualCamera::ActiveCameras(world)) camera->Place();

    VirtualCamera* live = ChooseLive(world);
    // A destroyed camera also reads as null here; _hadLive tells that from having had none, so its
    // successor is blended to, not cut to.
    if (live != _live.Get() || (live && !_hadLive)) {
        if (live && _hadLive) {
            if (_blending) {
                // Without this, BlendSource() would overwrite the frozen pose with the old
                // source's and the view would jump.
                _blendFromCamera.Reset();
                _blendFromPose = _output;
            } else {
                _blendFromCamera = _live;  // may be gone already: then it stays where it was
                _blendFromPose = _output;
            }
            _blending = true;
            _blendStart = now;
        } else {
            _blending = false;
        }
        _live = live;
    }
    _hadLive = live != nullptr;
    if (!live) {
        _blending = false;
        _blendWeight = 1.0f;
        return;
    }

    const CameraPose target = live->DesiredPose();
    if (_blending) {
        const double elapsed = now - _blendStart;
        if (elapsed + kTimeSlack >= kDefaultBlendSeconds) {
            _blending = false;
            _blendFromCamera.Reset();
        } else {
            _blendWeight = BlendCurve(static_cast<float>(elapsed / kDefaultBlendSeconds));
            _output = Mix(BlendSource(), target, _blendWeight);
        }
    }
    // Tested again, not an else: a blend that ended just above must land exactly on the target in
    // this same call.
    if (!_blending) {
        _blendWeight = 1.0f;
        _output = target;
    }
    Apply();
}

void CameraBrain::Apply() {
    Transform& transform = GetTransform();
    transform.SetPosition(_output.position);
    transform.SetRotation(_output.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->_fieldOfView = _output.fieldOfView;
}

}  // namespace Engine
