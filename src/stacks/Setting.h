#pragma once
// Setting<T>: an effect a stack can switch on or off in the scene, with its value.
#include "engine/core/Math.h"

template <class T>
class Setting {
public:
    Setting() = default;
    Setting(bool enabled, T value) : _enabled(enabled), _value(value) {}

    bool Enabled() const { return _enabled; }
    const T& Value() const { return _value; }

private:
    bool _enabled = false;
    T _value{};
};

class FloatSetting : public Setting<float> {
public:
    using Setting<float>::Setting;
};

class VectorSetting : public Setting<Engine::Vec3> {
public:
    using Setting<Engine::Vec3>::Setting;
};
