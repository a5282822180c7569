#pragma once
// The HUD's placement rules, apart from ImGui so that they can be tested: from the engine's pixels
// (drawable, origin bottom left, y up) to ImGui's points (window, origin top left, y down), and the
// sizes of text and controls for a window width.
#include <optional>

#include "engine/core/Math.h"
#include "render/CameraView.h"
#include "render/hud/HudModel.h"

namespace Cradlewick::Render {

struct HudLayout {
    static constexpr float kReferenceWidth = 540.0f;  // sizes are given for a screen this wide
    static constexpr float kMinTextPixels = 18.0f;

    Engine::Vec2 windowPoints{540.0f, 960.0f};  // ImGui's display size
    Engine::Vec2 drawablePixels{540.0f, 960.0f};

    // Drawable pixels per window point (2 on a high-DPI screen).
    float PixelsPerPoint() const { return drawablePixels.x / windowPoints.x; }
    // Scale of the reference sizes for this window (by width; portrait phones differ by width).
    float UiScale() const { return drawablePixels.x / kReferenceWidth; }

    Engine::Vec2 PixelsToPoints(const Engine::Vec2& pixels) const;
    Engine::Vec2 PointsToPixels(const Engine::Vec2& points) const;
    // The text height of `referenceSize`, in window points, never under kMinTextPixels reference pixels.
    float TextPoints(float referenceSize) const;
    // Where a label is drawn (its centre, window points), or nothing when its world anchor is behind
    // the camera.
    std::optional<Engine::Vec2> LabelPoint(const HudLabel& label, const CameraView& view) const;
};

}  // namespace Cradlewick::Render
