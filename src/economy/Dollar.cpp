/*
 * Checks a note's value at creation: 1 passes, 0 throws an error giving the object's name and the
 * value.
 */
#include "economy/Dollar.h"

#include <string>

#include "base/Errors.h"
#include "engine/core/GameObject.h"

void Dollar::OnCreate() {
    if (_value >= 1) return;
    throw Cradlewick::Model::InvalidOperationError("dollar note \"" + GetGameObject().Name() + "\" has _value " +
                                                   std::to_string(_value) + "; a note is worth at least 1");
}
