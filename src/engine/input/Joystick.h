#pragma once
// Joystick: the state of a fixed on-screen joystick widget. A press inside its square background
// (±_radius around _position) grabs the stick with that pointer; drags move the handle; the release
// lets it go. Only the grabbing pointer moves it; other pointers are not its business.
//
// Direction(): the handle's offset from the centre in units of _radius, cut to length 1: x horizontal
// (right +), y vertical (up +). It is the zero vector while the stick is released, while the widget is
// switched off, and inside the dead zone (length up to _deadZone). With no pointer on the stick the
// direction keys of the input source drive it at full deflection, so a keyboard walks the player too.
//
// The pointer events come from `_input` (subscribed while the widget is enabled); switching the widget
// off lets go of the stick.
#include <optional>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class InputSource;

class Joystick final : public Component {
public:
    Vec2 Direction() const;
    // A pointer holds the stick.
    bool IsHeld() const { return _pointer.has_value(); }
    // The screen point at which a finger gives `deflection` (scripted input, tests).
    Vec2 ScreenPoint(const Vec2& deflection) const { return _position + deflection * _radius; }
    // While `pointerId` holds the stick: the handle at exactly `deflection` (cut to length 1), as a
    // number, not read back from a screen point, so that the same numbers give the same stick at any
    // radius (any window). For scripted input, whose numbers are recorded and replayed.
    void PlaceHandle(int pointerId, const Vec2& deflection);

    // Scene settings.
    Ref<InputSource> _input;
    Vec2 _position{160.0f, 160.0f};  // centre on screen, pixels
    float _radius = 100.0f;          // full deflection, pixels; also the half size of the background
    float _deadZone = 0.0f;          // fraction of full deflection reported as zero

    // Keeps the radius positive and the dead zone in [0, 1].
    void OnValidate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPointerPressed(int pointerId, Vec2 position);
    void OnPointerMoved(int pointerId, Vec2 position);
    void OnPointerReleased(int pointerId);
    void MoveHandle(const Vec2& position);

    Subscriptions _subscriptions;
    std::optional<int> _pointer;
    Vec2 _handle{0.0f, 0.0f};  // offset in units of the radius, length at most 1
};

}  // namespace Engine
