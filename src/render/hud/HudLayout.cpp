#include "render/hud/HudLayout.h"

#include <algorithm>

namespace Cradlewick::Render {

float HudLayout::UiScale() const {
    return std::min(drawablePixels.x / kReferenceWidth, drawablePixels.y / kReferenceHeight);
}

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

SheetPlacement HudLayout::PlaceSheet(std::size_t rows) const {
    // Reference pixels: a title line, the rows, padding above and below.
    constexpr float kPad = 22.0f, kTitle = 78.0f, kRow = 96.0f, kClose = 60.0f;
    const float natural = kTitle + kRow * static_cast<float>(rows) + kPad * 2.0f;
    const Engine::Vec2 display = windowPoints;
    SheetPlacement sheet;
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
    const Engine::Vec2 shift =
        glm::max(Engine::Vec2{0.0f} - box.min, glm::min(Engine::Vec2{0.0f}, windowPoints - box.max));
    box.min += shift;
    box.max = box.min + size;
    return box;
}

bool MakeRoom(const HudBox& box, std::vector<HudBox>& drawn) {
    for (const HudBox& other : drawn)
        if (box.Overlaps(other)) return false;
    drawn.push_back(box);
    return true;
}

}  // namespace Cradlewick::Render
