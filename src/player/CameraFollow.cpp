/*
 * Moves the object to target plus offset; a null target leaves it in place.
 */
#include "player/CameraFollow.h"

void CameraFollow::OnLateUpdate(float) { Place(); }

void CameraFollow::Place() {
    if (const Engine::Transform* target = _target.Get()) GetTransform().SetPosition(target->Position() + _offset);
}
