#pragma once
// CameraBrain: drives the real camera (the Camera on its own object) from the virtual cameras.
//
// Evaluate():
//  1. The live camera is the active virtual camera of the highest priority; on a tie the one activated
//     most recently. No active camera: nothing is live and the real camera stays where it is.
//  2. Every active virtual camera is put at its desired pose (follow target plus offset, look-at).
//  3. The live camera changing starts the default blend: ease-in-out (smoothstep) over 2 s of scaled
//     time, from the outgoing camera (followed while it stays active, frozen where it was if it goes)
//     to the new one. A change during a blend starts the new blend from the current blended pose. The
//     first live camera, or one after a spell with none, is cut to.
//  4. The pose (position, rotation, field of view) goes to the brain's transform and its Camera.
//
// When: after the frame's late updates, so it sees where CameraFollow and every other late update put
// things this frame. The world's frame has no slot after the late updates, so the host calls Evaluate
// once after each World::Frame, as its render step begins (the window before drawing, the headless
// runner after each frame), and the brain evaluates on its start. Inside a frame Evaluate does nothing
// (readers in the middle of a frame see the last frame's pose), and a second call for the same frame
// does nothing either. Frames nobody evaluated are caught up at the next call (the blend counts
// world time, so it ends when it should).
#include <cstdint>

#include "base/Ref.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"

namespace Engine {

class VirtualCamera;

class CameraBrain final : public Component {
public:
    static constexpr float kDefaultBlendSeconds = 2.0f;

    void Evaluate();

    // As of the last evaluation.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    const CameraPose& Output() const { return _output; }
    bool IsBlending() const { return _blending; }
    // 0 at the start of the running blend, 1 when it is over (also without one).
    float BlendWeight() const { return _blendWeight; }

    // The default blend's curve: smoothstep of the elapsed fraction.
    static float BlendCurve(float fraction);

protected:
    void OnStart() override;

private:
    static VirtualCamera* ChooseLive(const World& world);
    CameraPose BlendSource() const;
    void Apply();

    Ref<VirtualCamera> _live;
    bool _hadLive = false;  // the last evaluation had a live camera
    CameraPose _output;
    bool _blending = false;
    float _blendWeight = 1.0f;
    double _blendStart = 0.0;
    Ref<VirtualCamera> _blendFromCamera;  // followed while it is active; empty for a frozen source
    mutable CameraPose _blendFromPose;    // the source's last pose
    bool _evaluated = false;
    std::int64_t _evaluatedFrame = 0;
};

}  // namespace Engine
