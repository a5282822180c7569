#include "level/DoorLeaf.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "player/DoorZone.h"

namespace Cradlewick::Level {

void DoorLeaf::OnLateUpdate(float) {
    Engine::Animator* animator = _animator.Get();
    Engine::Transform* hinge = _hinge.Get();
    if (!animator || !hinge) return;
    const bool open = animator->ConsumeTrigger(std::string(DoorZone::Open));
    const bool close = animator->ConsumeTrigger(std::string(DoorZone::Close));
    if (!open && !close) return;
    // Both in one frame: the later of the two steps of the door zone wins, and it only ever closes after
    // a delay, so an open set with it is the newer word.
    _open = open;
    Engine::Tweens::Kill(*hinge);
    Engine::Tweens::RotateLocal(*hinge, Engine::Vec3{0.0f, _open ? _openAngle : 0.0f, 0.0f}, _swingDuration);
}

}  // namespace Cradlewick::Level
