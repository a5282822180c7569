/*
 * Builds each picture from filled shapes and strokes appended to the caller's ImDrawList. Later
 * shapes cover earlier ones, so the order of the calls is the stacking order: shadow, backing,
 * then details. Filled discs and boxes go through HudFill's re-cut helpers, while strokes, the
 * arrow's head and its shaft go straight to ImGui. Dimensions are fractions of the size or radius
 * passed in, with a floor under most stroke widths so that small pictures keep visible lines.
 * Nothing is kept between calls.
 */
#include "render/hud/HudIcons.h"

#include <algorithm>

#include "render/hud/HudFill.h"

namespace Cradlewick::Render {
namespace {

// Only alpha is clamped, so a fade running past 0 or 1 cannot spill into the colour bits; r, g and
// b must already be 0 to 255. The product is truncated: 0.5 gives 127.
ImU32 Rgba(int r, int g, int b, float alpha) {
    return IM_COL32(r, g, b, static_cast<int>(255.0f * std::clamp(alpha, 0.0f, 1.0f)));
}

// Maps unit-square coordinates to window points: with size 50, x = -0.40 lands 20 points left of
// the centre.
ImVec2 At(ImVec2 centre, float size, float x, float y) { return ImVec2(centre.x + x * size, centre.y + y * size); }

}  // namespace

// Drawn in a unit square around the centre (-0.5 .. 0.5), y down.
void DrawIcon(ImDrawList* draw, HudIcon icon, ImVec2 centre, float size, float alpha) {
    // Leaves before the backing disc, so a label without an icon gets no empty white circle.
    if (icon == HudIcon::None) return;
    // Same radius as the white disc but 0.05 of the size lower, so at full alpha only a thin
    // crescent shows below it. At 0.6 of the size, the disc also holds the pictures' corners, the
    // farthest being about 0.48 from the centre.
    FillCircle(draw, ImVec2(centre.x, centre.y + size * 0.05f), size * 0.6f, Rgba(40, 60, 90, alpha * 0.35f), 28);
    FillCircle(draw, centre, size * 0.6f, Rgba(255, 255, 255, alpha), 28);
    const ImU32 ink = Rgba(60, 80, 110, alpha);
    // The 1.5 point floor takes over below a size of about 17; at 40 the stroke is 3.6 points.
    const float line = std::max(1.5f, size * 0.09f);
    switch (icon) {
        case HudIcon::Bed:
            // A mattress seen from the side, a pillow at its head, two short legs.
            FillRoundedRect(draw, At(centre, size, -0.40f, -0.02f), At(centre, size, 0.40f, 0.16f),
                                Rgba(158, 204, 245, alpha), size * 0.05f);
            FillRoundedRect(draw, At(centre, size, -0.38f, -0.16f), At(centre, size, -0.12f, -0.02f),
                                Rgba(255, 255, 255, alpha), size * 0.05f);
            // Stroked after both fills, so the line covers the seam at y = -0.02 where the pillow
            // rests on the mattress.
            draw->AddRect(At(centre, size, -0.40f, -0.02f), At(centre, size, 0.40f, 0.16f), ink, size * 0.05f, 0, line);
            draw->AddLine(At(centre, size, -0.36f, 0.16f), At(centre, size, -0.36f, 0.30f), ink, line);
            draw->AddLine(At(centre, size, 0.36f, 0.16f), At(centre, size, 0.36f, 0.30f), ink, line);
            break;
        case HudIcon::Conveyor:
            // A belt over two rollers, with a box riding on it.
            FillRoundedRect(draw, At(centre, size, -0.42f, 0.04f), At(centre, size, 0.42f, 0.20f),
                                Rgba(110, 120, 150, alpha), size * 0.08f);
            FillCircle(draw, At(centre, size, -0.32f, 0.12f), size * 0.055f, Rgba(230, 235, 245, alpha), 10);
            FillCircle(draw, At(centre, size, 0.32f, 0.12f), size * 0.055f, Rgba(230, 235, 245, alpha), 10);
            // The box's lower edge is the belt's upper edge, y = 0.04; move one and the other must
            // follow.
            FillRoundedRect(draw, At(centre, size, -0.12f, -0.22f), At(centre, size, 0.14f, 0.04f),
                                Rgba(245, 190, 205, alpha), size * 0.03f);
            break;
        case HudIcon::Crib:
            // A cot: a rail on bars over a pink baby.
            FillRoundedRect(draw, At(centre, size, -0.40f, 0.10f), At(centre, size, 0.40f, 0.22f),
                                Rgba(226, 196, 150, alpha), size * 0.03f);
            draw->AddLine(At(centre, size, -0.40f, -0.20f), At(centre, size, 0.40f, -0.20f), Rgba(196, 160, 110, alpha),
                          line * 1.2f);
            // Five bars at x = -0.36, -0.18, 0, 0.18 and 0.36, running from the rail down to the
            // top of the base at y = 0.10.
            for (int bar = 0; bar < 5; ++bar) {
                const float x = -0.36f + 0.18f * static_cast<float>(bar);
                draw->AddLine(At(centre, size, x, -0.20f), At(centre, size, x, 0.10f), Rgba(196, 160, 110, alpha),
                              line);
            }
            // Comes after the bars, so it hides the middle one from y = -0.13 to 0.09, just clear
            // of the base.
            FillCircle(draw, At(centre, size, 0.0f, -0.02f), size * 0.11f, Rgba(247, 170, 190, alpha), 14);
            break;
        case HudIcon::Wing:
            // A floor plan: a room with a door gap and a plus for what grows.
            FillRoundedRect(draw, At(centre, size, -0.38f, -0.30f), At(centre, size, 0.38f, 0.30f),
                                Rgba(250, 236, 214, alpha), size * 0.04f);
            draw->AddRect(At(centre, size, -0.38f, -0.30f), At(centre, size, 0.38f, 0.30f), ink, size * 0.04f, 0, line);
            draw->AddLine(At(centre, size, 0.0f, -0.16f), At(centre, size, 0.0f, 0.16f), Rgba(88, 178, 104, alpha),
                          line * 1.6f);
            draw->AddLine(At(centre, size, -0.16f, 0.0f), At(centre, size, 0.16f, 0.0f), Rgba(88, 178, 104, alpha),
                          line * 1.6f);
            break;
        case HudIcon::None: break;
    }
}

// `tip` is the top middle of the finger and the hand hangs below it, the palm ending exactly
// `size` lower. Sideways it reaches 0.36 of the size to the left (the thumb) and 0.33 to the right
// (the last knuckle and the shadow).
void DrawHand(ImDrawList* draw, ImVec2 tip, float size) {
    const ImU32 skin = IM_COL32(255, 226, 200, 245), ink = IM_COL32(60, 80, 110, 230);
    const float finger = size * 0.16f, line = std::max(1.0f, size * 0.035f);
    // The pointing finger up from the palm, the palm a rounded block, the thumb at its side.
    const ImVec2 fingerMin(tip.x - finger * 0.5f, tip.y), fingerMax(tip.x + finger * 0.5f, tip.y + size * 0.55f);
    // The palm starts at 0.42 of the size, above the finger's end at 0.55. Its later fill hides
    // the finger's lower outline, which makes the two read as one hand.
    const ImVec2 palmMin(tip.x - size * 0.24f, tip.y + size * 0.42f), palmMax(tip.x + size * 0.30f, tip.y + size);
    FillRoundedRect(draw, ImVec2(palmMin.x + size * 0.03f, palmMin.y + size * 0.04f),
                        ImVec2(palmMax.x + size * 0.03f, palmMax.y + size * 0.04f), IM_COL32(40, 60, 90, 60),
                        size * 0.16f);
    FillRoundedRect(draw, fingerMin, fingerMax, skin, finger * 0.5f);
    draw->AddRect(fingerMin, fingerMax, ink, finger * 0.5f, 0, line);
    FillRoundedRect(draw, palmMin, palmMax, skin, size * 0.16f);
    draw->AddRect(palmMin, palmMax, ink, size * 0.16f, 0, line);
    // The other fingers curled over the palm's top, beside the pointing one.
    for (int knuckle = 0; knuckle < 3; ++knuckle) {
        // Knuckles are 0.1 of the size wide but step by 0.075, so each overlaps the one before and
        // covers its right outline.
        const float x = tip.x + finger * 0.5f + static_cast<float>(knuckle) * size * 0.075f;
        const ImVec2 min(x, palmMin.y - size * 0.05f), max(x + size * 0.1f, palmMin.y + size * 0.14f);
        FillRoundedRect(draw, min, max, skin, size * 0.05f);
        draw->AddRect(min, max, ink, size * 0.05f, 0, line);
    }
    // Reaches 0.08 of the size into the palm and is drawn last, over the palm's left outline. The
    // rounding is half its height, which makes the ends round.
    const ImVec2 thumbMin(palmMin.x - size * 0.12f, palmMin.y + size * 0.12f),
        thumbMax(palmMin.x + size * 0.08f, palmMin.y + size * 0.30f);
    FillRoundedRect(draw, thumbMin, thumbMax, skin, size * 0.09f);
    draw->AddRect(thumbMin, thumbMax, ink, size * 0.09f, 0, line);
}

// `direction` is not normalised here: a longer vector would stretch the arrow but not the disc.
// `side` is the direction turned a quarter clockwise on screen, which winds the head and the shaft
// clockwise, as ImGui's anti-aliased fills expect.
void DrawEdgeArrow(ImDrawList* draw, ImVec2 centre, float radius, Engine::Vec2 direction) {
    const ImVec2 d(direction.x, direction.y), side(-direction.y, direction.x);
    FillCircle(draw, ImVec2(centre.x, centre.y + radius * 0.1f), radius, IM_COL32(40, 60, 90, 60), 32);
    FillCircle(draw, centre, radius, IM_COL32(255, 255, 255, 240), 32);
    draw->AddCircle(centre, radius, IM_COL32(255, 170, 60, 255), 32, std::max(1.5f, radius * 0.12f));
    // A wide triangle whose tip reaches past the disc, toward the target.
    const auto p = [&](float along, float across) {
        // Both arguments are in radii: with direction (1, 0), p(1.35, 0) lies 1.35 radii right of
        // the centre.
        return ImVec2(centre.x + (d.x * along + side.x * across) * radius,
                      centre.y + (d.y * along + side.y * across) * radius);
    };
    const ImU32 orange = IM_COL32(255, 150, 40, 255);
    draw->AddTriangleFilled(p(1.35f, 0.0f), p(0.25f, 0.62f), p(0.25f, -0.62f), orange);
    // The shaft starts at 0.3, slightly inside the head's base at 0.25, so no gap shows; both are
    // the same opaque orange, which hides the overlap.
    draw->AddQuadFilled(p(0.3f, -0.22f), p(0.3f, 0.22f), p(-0.6f, 0.22f), p(-0.6f, -0.22f), orange);
}

}  // namespace Cradlewick::Render
