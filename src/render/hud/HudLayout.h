#pragma once
// The HUD's placement rules, apart from ImGui so that they can be tested: from the engine's pixels
// (drawable, origin bottom left, y up) to ImGui's points (window, origin top left, y down), the sizes
// of text and controls for a window, where the shop sheet goes, and which world labels make room.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "render/CameraView.h"
#include "render/hud/HudModel.h"

namespace Cradlewick::Render {

// A rectangle in window points (min top left).
struct HudBox {
    Engine::Vec2 min{0.0f};
    Engine::Vec2 max{0.0f};
    bool Overlaps(const HudBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Inside(const Engine::Vec2& size) const {
        return min.x >= 0.0f && min.y >= 0.0f && max.x <= size.x && max.y <= size.y;
    }
};

// Where the parts of a bottom sheet go, in window points. `k` is points per reference pixel of the sheet
// (smaller than the HUD's when the rows would not fit under the height cap).
struct SheetPlacement {
    float k = 1.0f;
    float top = 0.0f;  // the sheet spans from here to the window's bottom
    float pad = 0.0f, titleHeight = 0.0f, rowHeight = 0.0f;
    HudBox title;  // the line the title is written on
    HudBox close;
};

// The pointer at the screen's edge toward a target off the screen, in window points.
struct EdgePointer {
    Engine::Vec2 at{0.0f};         // its centre, kEdgeMargin inside the window (kEdgeTopMargin at the top)
    Engine::Vec2 direction{0.0f};  // unit, toward the target (y down, as window points go)
};

struct HudLayout {
    static constexpr float kReferenceWidth = 540.0f;  // sizes are given for a 540 x 960 screen
    static constexpr float kReferenceHeight = 960.0f;
    static constexpr float kMinTextPixels = 18.0f;
    static constexpr float kMinButtonPixels = 48.0f;   // drawable pixels, whatever the scale
    static constexpr float kSheetHeightShare = 0.45f;  // the sheet leaves the upper part of the world seen
    static constexpr float kEdgeMargin = 56.0f;        // reference pixels from the edge to the pointer's centre
    static constexpr float kEdgeTopMargin = 150.0f;    // at the top: under the balance
    // A label sized by distance has its given size this far from the camera (about the gameplay camera's
    // distance to the player), larger nearer and smaller farther, within the clamp below.
    static constexpr float kLabelReferenceDistance = 24.0f;
    static constexpr float kMinDistanceScale = 0.65f;  // a far row stays legible
    static constexpr float kMaxDistanceScale = 1.2f;   // a near one never swamps the player

    Engine::Vec2 windowPoints{540.0f, 960.0f};  // ImGui's display size
    Engine::Vec2 drawablePixels{540.0f, 960.0f};

    // Drawable pixels per window point (2 on a high-DPI screen).
    float PixelsPerPoint() const { return drawablePixels.x / windowPoints.x; }
    // Scale of the reference sizes for this window: the reference screen fitted inside it, so that a
    // landscape or wide window gets controls that fit its height.
    float UiScale() const;

    Engine::Vec2 PixelsToPoints(const Engine::Vec2& pixels) const;
    Engine::Vec2 PointsToPixels(const Engine::Vec2& points) const;
    // The text height of `referenceSize`, in window points, never under kMinTextPixels reference pixels.
    float TextPoints(float referenceSize) const;
    // Where a label is drawn (its centre, window points), or nothing when its world anchor is behind
    // the camera.
    std::optional<Engine::Vec2> LabelPoint(const HudLabel& label, const CameraView& view) const;
    // How much larger than its given size a label sized by distance is drawn at `distance` from the
    // camera: kLabelReferenceDistance / distance, kept within [kMinDistanceScale, kMaxDistanceScale].
    static float DistanceScale(float distance);
    // The scale a world label is drawn at this frame: its own (a punch, a growing area) times its
    // distance scale when it has one.
    float LabelScale(const HudLabel& label, const CameraView& view) const;
    // The pointer toward `target` when it lies off the screen (or behind the camera); nothing while it
    // is on screen.
    std::optional<EdgePointer> PlaceEdgePointer(const Engine::Vec3& target, const CameraView& view) const;
    // A sheet of `rows` rows across the bottom, never taller than kSheetHeightShare of the window: its
    // title and close button stay inside the window whatever its shape.
    SheetPlacement PlaceSheet(std::size_t rows) const;
    // `box` moved the least that puts it inside the window (its top left corner kept when it is larger).
    HudBox KeptInside(HudBox box) const;
};

// Whether a world label at `box` may draw, given the boxes of those drawn before it this frame: it may
// when it overlaps none (then its box is added). Labels that would overlap make the later one give way,
// so that two neighbouring costs never read as one number.
bool MakeRoom(const HudBox& box, std::vector<HudBox>& drawn);

}  // namespace Cradlewick::Render
