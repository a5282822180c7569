/*
 * Maps the HUD between drawable pixels and window points; both label anchor kinds end in
 * PixelsToPoints, whose y flip turns a bottom-left origin into a top-left one.
 */
#include "render/hud/HudLayout.h"

#include <algorithm>

namespace Cradlewick::Render {

Engine::Vec2 HudLayout::PixelsToPoints(const Engine::Vec2& pixels) const {
    return Engine::Vec2{pixels.x, drawablePixels.y - pixels.y} / PixelsPerPoint();
}

Engine::Vec2 HudLayout::PointsToPixels(const Engine::Vec2& points) const {
    const Engine::Vec2 pixels = points * PixelsPerPoint();
    return {pixels.x, drawablePixels.y - pixels.y};
}

float HudLayout::TextPoints(float referenceSize) const {
    // The minimum applies before scaling: with 1080 pixels over 540 points, size 10 becomes 18 * 2
    // / 2 = 18 points.
    return std::max(referenceSize, kMinTextPixels) * UiScale() / PixelsPerPoint();
}

std::optional<Engine::Vec2> HudLayout::LabelPoint(const HudLabel& label, const CameraView& view) const {
    if (label.anchor == HudLabel::Anchor::Screen) return PixelsToPoints(label.screen * drawablePixels);
    const auto pixels = view.WorldToScreen(label.world);
    if (!pixels) return std::nullopt;
    return PixelsToPoints(*pixels);
}

}  // namespace Cradlewick::Render
