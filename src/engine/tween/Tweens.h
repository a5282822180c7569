#pragma once
// The tween makers. Each starts on the target's world, captures the target's current value as its start
// and runs under the default ease (out-quadratic) unless noted; durations are in scaled seconds.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
}

namespace Engine::Tweens {

Tween MoveLocal(Transform& target, const Vec3& end, float duration);
Tween Move(Transform& target, const Vec3& worldEnd, float duration);
// Turns the local rotation to the given Euler angles by the shortest path.
Tween RotateLocal(Transform& target, const Vec3& endEulerDegrees, float duration);
Tween Scale(Transform& target, float uniformEnd, float duration);
Tween Scale(Transform& target, const Vec3& end, float duration);
// The scale springs out by `punch` and settles back where it began.
Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// The scale shakes around where it began and settles back there; `randomness` in degrees.
Tween ShakeScale(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);
// Moves to `end` while jumping `jumps` times `power` high.
Tween JumpLocal(Transform& target, const Vec3& end, float power, int jumps, float duration);
Tween Fade(CanvasGroup& target, float endAlpha, float duration);

// Completes every running tween of the target (end values, callbacks in start order); returns the count.
int Complete(Transform& target);
int Complete(CanvasGroup& target);
// Stops every running tween of the target where it is, without callbacks; returns the count.
int Kill(Transform& target);
int Kill(CanvasGroup& target);

}  // namespace Engine::Tweens
