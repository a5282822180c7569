/*
 * Turns pixel, world and reference sizes into window points, using just the two window sizes held
 * in the layout and the camera passed in. World positions are projected to pixels with y up, then
 * PixelsToPoints flips and scales them for ImGui. Nothing is cached, so a resize takes effect as
 * soon as the fields change. Both sizes must be non-zero, since the scales divide by them.
 */
#include "render/hud/HudLayout.h"

#include <algorithm>
#include <cmath>

namespace Cradlewick::Render {

// A 1080 x 1920 drawable gives 2; turned to 1920 x 1080 it gives 1.125, the height being the
// tighter fit.
float HudLayout::UiScale() const {
    return std::min(drawablePixels.x / kReferenceWidth, drawablePixels.y / kReferenceHeight);
}

// Flips while still in pixels, then divides; PointsToPixels undoes this in reverse order, scaling
// first.
Engine::Vec2 HudLayout::PixelsToPoints(const Engine::Vec2& pixels) const {
    return Engine::Vec2{pixels.x, drawablePixels.y - pixels.y} / PixelsPerPoint();
}

Engine::Vec2 HudLayout::PointsToPixels(const Engine::Vec2& points) const {
    const Engine::Vec2 pixels = points * PixelsPerPoint();
    return {pixels.x, drawablePixels.y - pixels.y};
}

float HudLayout::TextPoints(float referenceSize) const {
    return std::max(referenceSize, kMinTextPixels) * UiScale() / PixelsPerPoint();
}

std::optional<Engine::Vec2> HudLayout::LabelPoint(const HudLabel& label, const CameraView& view) const {
    if (label.anchor == HudLabel::Anchor::Screen) return PixelsToPoints(label.screen * drawablePixels);
    const auto pixels = view.WorldToScreen(label.world);
    if (!pixels) return std::nullopt;
    return PixelsToPoints(*pixels);
}

float HudLayout::DistanceScale(float distance) {
    // Written as a negation so that NaN takes this branch too, along with zero and negative
    // distances.
    if (!(distance > 0.0f)) return kMaxDistanceScale;
    // 24 away gives 1; 48 gives 0.5, raised to 0.65; 12 gives 2, cut to 1.2.
    return std::clamp(kLabelReferenceDistance / distance, kMinDistanceScale, kMaxDistanceScale);
}

float HudLayout::LabelScale(const HudLabel& label, const CameraView& view) const {
    if (!label.byDistance || label.anchor != HudLabel::Anchor::World) return label.scale;
    return label.scale * DistanceScale(glm::length(label.world - view.position));
}

std::optional<EdgePointer> HudLayout::PlaceEdgePointer(const Engine::Vec3& target, const CameraView& view) const {
    const glm::vec4 clip = view.viewProjection * glm::vec4(target, 1.0f);
    const Engine::Vec2 half = view.viewport * 0.5f;
    // Dividing by w is meaningful only in front of the near plane. Anything nearer or behind
    // counts as off-screen, even if its divided coordinates would fall within -1 to 1.
    if (clip.w >= CameraView::kNear) {
        const Engine::Vec2 ndc = Engine::Vec2{clip.x, clip.y} / clip.w;
        if (std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f) return std::nullopt;
    }
    // The way from the screen's centre, in pixels (y up). A point behind the camera projects mirrored,
    // so its clip coordinates, undivided, give the way; straight behind is down the screen, where a
    // camera looking down from behind the player has what is behind it.
    Engine::Vec2 way{clip.x * half.x, clip.y * half.y};
    // Normalising a zero vector would give NaN.
    if (glm::length(way) < 1e-6f) way = {0.0f, -1.0f};
    way = glm::normalize(way);
    const float margin = (way.y > 0.0f ? kEdgeTopMargin : kEdgeMargin) * UiScale();
    // Held at zero so that a window smaller than its margins puts the pointer at the centre
    // instead of past it.
    const Engine::Vec2 room = glm::max(half - Engine::Vec2{kEdgeMargin * UiScale(), margin}, Engine::Vec2{0.0f});
    // Distances along `way` to the side and to the top or bottom limit; the smaller is met first.
    // In a 540 x 960 view at scale 1, straight right gives 270 - 56 = 214, so the pointer sits at
    // x = 484.
    const float tx = std::abs(way.x) > 1e-6f ? room.x / std::abs(way.x) : 1e30f;
    const float ty = std::abs(way.y) > 1e-6f ? room.y / std::abs(way.y) : 1e30f;
    const Engine::Vec2 pixels = half + way * std::min(tx, ty);
    return EdgePointer{PixelsToPoints(pixels * (drawablePixels / view.viewport)), {way.x, -way.y}};
}

SheetPlacement HudLayout::PlaceSheet(std::size_t rows) const {
    // Reference pixels: a title line, the rows, padding above and below.
    constexpr float kPad = 22.0f, kTitle = 78.0f, kRow = 96.0f, kClose = 60.0f;
    const float natural = kTitle + kRow * static_cast<float>(rows) + kPad * 2.0f;
    const Engine::Vec2 display = windowPoints;
    SheetPlacement sheet;
    // Four rows need 78 + 384 + 44 = 506 reference pixels. In a 540 x 960 window the cap is 432,
    // so k drops from 1 to about 0.85 and the whole sheet shrinks together.
    sheet.k = std::min(UiScale() / PixelsPerPoint(), kSheetHeightShare * display.y / natural);
    const float k = sheet.k;
    sheet.pad = kPad * k;
    sheet.titleHeight = kTitle * k;
    sheet.rowHeight = kRow * k;
    sheet.top = display.y - natural * k;
    const float close = std::max(kClose * k, kMinButtonPixels / PixelsPerPoint());  // a thumb's size at least
    sheet.close = {{display.x - sheet.pad - close, sheet.top + sheet.pad},
                   {display.x - sheet.pad, sheet.top + sheet.pad + close}};
    sheet.title = {{sheet.pad, sheet.top + sheet.pad}, {sheet.close.min.x, sheet.top + sheet.titleHeight}};
    return sheet;
}

HudBox HudLayout::KeptInside(HudBox box) const {
    const Engine::Vec2 size = box.max - box.min;
    // The inner min pulls a box back from the right or bottom; the outer max is applied last, so
    // the top left wins when the box is too large. A box from 500 to 560 in a width of 540 shifts
    // by -20.
    const Engine::Vec2 shift =
        glm::max(Engine::Vec2{0.0f} - box.min, glm::min(Engine::Vec2{0.0f}, windowPoints - box.max));
    box.min += shift;
    box.max = box.min + size;
    return box;
}

// A refused box is not recorded, so a label left out never blocks a later one. Touching edges do
// not count as overlap.
bool MakeRoom(const HudBox& box, std::vector<HudBox>& drawn) {
    for (const HudBox& other : drawn)
        if (box.Overlaps(other)) return false;
    drawn.push_back(box);
    return true;
}

}  // namespace Cradlewick::Render
