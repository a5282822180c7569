#include "engine/camera/StateDrivenCamera.h"

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"

namespace Engine {

void StateDrivenCamera::OnStart() { ApplyPriorities(); }

void StateDrivenCamera::OnLateUpdate(float) {
    Animator* animator = _animator.Get();
    if (!animator) return;
    int entered = -1;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (animator->ConsumeTrigger(_states[i].trigger)) entered = static_cast<int>(i);
    if (entered < 0) return;
    // The default state is the one without a camera: entering it is the same as never having left it.
    _current = _states[static_cast<std::size_t>(entered)].camera ? entered : -1;
    ApplyPriorities();
}

void StateDrivenCamera::ApplyPriorities() {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (VirtualCamera* camera = _states[i].camera.Get())
            camera->SetPriority(static_cast<int>(i) == _current ? _livePriority : _restPriority);
}

}  // namespace Engine
