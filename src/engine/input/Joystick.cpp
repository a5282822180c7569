/*
 * Turns one pointer's press and drags into a handle offset of length at most 1. The press claims
 * the stick by storing its id in _pointer; until release or disabling, events and PlaceHandle
 * calls with another id change nothing. Direction reads that handle while the stick is held and
 * the input's keys otherwise.
 */
#include "engine/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/InputSource.h"

namespace Engine {

namespace {
constexpr float kMinRadius = 1e-3f;
}

Vec2 Joystick::Direction() const {
    if (!IsActiveAndEnabled()) return Vec2{0.0f, 0.0f};
    if (!_pointer) {
        const InputSource* input = _input.Get();
        return input ? input->KeyDirection() : Vec2{0.0f, 0.0f};
    }
    // The dead zone cuts without rescaling: with _deadZone 0.5, a length of 0.5 gives zero, while
    // 0.6 stays 0.6.
    return glm::length(_handle) > _deadZone ? _handle : Vec2{0.0f, 0.0f};
}

void Joystick::OnValidate() {
    _radius = std::max(_radius, kMinRadius);
    _deadZone = std::clamp(_deadZone, 0.0f, 1.0f);
}

void Joystick::OnEnable() {
    InputSource* input = _input.Get();
    if (!input) return;
    _subscriptions += input->PointerPressed.Subscribe(this, &Joystick::OnPointerPressed);
    _subscriptions += input->PointerMoved.Subscribe(this, &Joystick::OnPointerMoved);
    _subscriptions += input->PointerReleased.Subscribe(this, &Joystick::OnPointerReleased);
}

void Joystick::OnDisable() {
    _subscriptions.Clear();
    _pointer.reset();
    _handle = Vec2{0.0f, 0.0f};
}

void Joystick::OnPointerPressed(int pointerId, Vec2 position) {
    if (_pointer) return;
    const Vec2 offset = position - _position;
    const float halfSize = std::max(_radius, kMinRadius);
    // The grab area is square but the handle's range is round: with radius 100, a press at offset
    // (90, 90) is taken, and MoveHandle shortens (0.9, 0.9) to about (0.71, 0.71).
    if (std::abs(offset.x) > halfSize || std::abs(offset.y) > halfSize) return;
    _pointer = pointerId;
    MoveHandle(position);
}

void Joystick::OnPointerMoved(int pointerId, Vec2 position) {
    if (_pointer == pointerId) MoveHandle(position);
}

void Joystick::OnPointerReleased(int pointerId) {
    if (_pointer != pointerId) return;
    _pointer.reset();
    _handle = Vec2{0.0f, 0.0f};
}

void Joystick::PlaceHandle(int pointerId, const Vec2& deflection) {
    if (_pointer != pointerId) return;
    const float length = glm::length(deflection);
    _handle = length > 1.0f ? deflection / length : deflection;
}

void Joystick::MoveHandle(const Vec2& position) {
    const Vec2 offset = (position - _position) / std::max(_radius, kMinRadius);
    const float length = glm::length(offset);
    _handle = length > 1.0f ? offset / length : offset;
}

}  // namespace Engine
