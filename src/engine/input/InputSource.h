#pragma once
// InputSource: the application's pointer and key input, as the window or a script feeds it. The window
// translates its touch, mouse and key events into these calls between frames; the headless runner and
// tests call them directly (JoystickDriver does it the way a thumb would). Nothing here knows the window.
//
// Pointers are touches or the mouse's left button, told apart by an id the feeder chooses. Positions are
// screen pixels with the origin at the bottom left and y up (the window flips its own y once).
//  - PointerDown starts tracking a pointer; PointerMove and PointerUp of a pointer that is not tracked
//    are ignored, so is a second PointerDown of a tracked one.
//  - With multi-touch off only one pointer is tracked: a press while another is down is ignored (also
//    its moves and its release). Switching it off keeps the pointers already down.
//  - Each call that changes the state raises its event afterwards, inside the call.
// Keys: the four direction keys, held or not; KeyDirection combines them. Action keys (Escape, the
// device's back key) are presses: KeyDown makes WentDown true for the whole of the next frame to begin
// (a press made during a frame counts for the frame after it), and false again from the one after.
//
// One InputSource stands for the whole application; the scene has one, on its input object, and
// widgets refer to it. Main thread only.
#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

enum class DirectionKey { Left, Right, Up, Down };
enum class ActionKey { Escape };

class InputSource final : public Component {
public:
    struct Pointer {
        int id;
        Vec2 position;
    };

    // Returns whether the press was taken (false: already tracked, or multi-touch off and one is down).
    bool PointerDown(int pointerId, const Vec2& position);
    void PointerMove(int pointerId, const Vec2& position);
    void PointerUp(int pointerId);
    // Lets go of every pointer (the window lost focus), raising PointerReleased for each.
    void ReleaseAll();

    const std::vector<Pointer>& Pointers() const { return _pointers; }
    bool IsDown(int pointerId) const;

    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    void SetKey(DirectionKey key, bool held);
    bool IsKeyHeld(DirectionKey key) const { return _keys[static_cast<int>(key)]; }
    // (right - left, up - down), scaled to length 1 when two axes are held: zero or of length 1.
    Vec2 KeyDirection() const;

    // The key went down (legal once the source is in a world).
    void KeyDown(ActionKey key);
    // Whether the key went down between the start of the previous frame and the start of this one.
    bool WentDown(ActionKey key) const;

    Event<int, Vec2> PointerPressed;  // id, position
    Event<int, Vec2> PointerMoved;
    Event<int> PointerReleased;

private:
    static constexpr std::int64_t kNotPressed = -1;

    std::vector<Pointer>::iterator FindPointer(int pointerId);

    std::vector<Pointer> _pointers;
    bool _multiTouchEnabled = true;
    bool _keys[4] = {false, false, false, false};
    // Per action key: the world's frame count when it went down, or kNotPressed.
    std::int64_t _pressedAt[1] = {kNotPressed};
};

}  // namespace Engine
