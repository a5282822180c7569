/*
 * Turns fed pointer and key calls into state that can be polled, with events for pointers alone.
 * Pointer calls change the tracked list before raising, so a handler already sees the new state;
 * key calls raise nothing and are read back through KeyDirection and WentDown.
 */
#include "engine/input/InputSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Engine {

std::vector<InputSource::Pointer>::iterator InputSource::FindPointer(int pointerId) {
    return std::find_if(_pointers.begin(), _pointers.end(), [pointerId](const Pointer& p) { return p.id == pointerId; });
}

bool InputSource::IsDown(int pointerId) const {
    return std::any_of(_pointers.begin(), _pointers.end(), [pointerId](const Pointer& p) { return p.id == pointerId; });
}

bool InputSource::PointerDown(int pointerId, const Vec2& position) {
    if (IsDown(pointerId)) return false;
    if (!_multiTouchEnabled && !_pointers.empty()) return false;
    _pointers.push_back(Pointer{pointerId, position});
    PointerPressed.Raise(pointerId, position);
    return true;
}

void InputSource::PointerMove(int pointerId, const Vec2& position) {
    const auto pointer = FindPointer(pointerId);
    if (pointer == _pointers.end()) return;
    pointer->position = position;
    PointerMoved.Raise(pointerId, position);
}

void InputSource::PointerUp(int pointerId) {
    const auto pointer = FindPointer(pointerId);
    if (pointer == _pointers.end()) return;
    _pointers.erase(pointer);
    PointerReleased.Raise(pointerId);
}

// PointerUp erases the entry before it raises, so each pass shrinks the list. Reading the front
// afresh avoids holding an iterator that the erase, or a handler changing the list, would
// invalidate.
void InputSource::ReleaseAll() {
    while (!_pointers.empty()) PointerUp(_pointers.front().id);
}

// A press after frame 7 began stores 7, so WentDown is true while the count is 8 and false at 9.
void InputSource::KeyDown(ActionKey key) { _pressedAt[static_cast<int>(key)] = GetWorld().FrameCount(); }

bool InputSource::WentDown(ActionKey key) const {
    const std::int64_t at = _pressedAt[static_cast<int>(key)];
    // FrameCount() counts the frames begun: a press after frame N began is seen by frame N + 1 only.
    return at != kNotPressed && at == GetWorld().FrameCount() - 1;
}

void InputSource::SetKey(DirectionKey key, bool held) { _keys[static_cast<int>(key)] = held; }

Vec2 InputSource::KeyDirection() const {
    const auto axis = [this](DirectionKey negative, DirectionKey positive) {
        // Opposite keys held together cancel to 0.
        return (IsKeyHeld(positive) ? 1.0f : 0.0f) - (IsKeyHeld(negative) ? 1.0f : 0.0f);
    };
    const Vec2 direction{axis(DirectionKey::Left, DirectionKey::Right), axis(DirectionKey::Down, DirectionKey::Up)};
    // Right and Up give (1, 1), of length about 1.414, scaled here to about (0.707, 0.707).
    if (direction.x != 0.0f && direction.y != 0.0f) return direction * (1.0f / std::sqrt(2.0f));
    return direction;
}

}  // namespace Engine
