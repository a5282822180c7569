#pragma once
// TemplateObject<T>: a template object as the scene holds it: the recipe of its object tree, typed to the
// component of its root object that stands for it, and the local placement of its root, which a copy
// keeps relative to the parent it is made under.
#include "engine/core/Math.h"
#include "engine/core/Template.h"

template <class T>
struct TemplateObject {
    // Must hand back a component of the copy's root object.
    Engine::Template<T> recipe;
    Engine::Vec3 localPosition{0.0f};
    Engine::Quat localRotation = Engine::kIdentityRotation;

    explicit operator bool() const { return static_cast<bool>(recipe); }
};
