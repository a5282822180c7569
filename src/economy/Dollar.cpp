/*
 * Checks a note's value once, at creation: 1 returns at once, while 0 throws with the value in the
 * message.
 */
#include "economy/Dollar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "model/Errors.h"

void Dollar::OnCreate() {
    if (_value >= 1) return;
    throw Cradlewick::Model::InvalidOperationError("dollar note \"" + GetGameObject().Name() + "\" has _value " +
                                                   std::to_string(_value) + "; a note is worth at least 1");
}
