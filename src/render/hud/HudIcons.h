#pragma once
// The HUD's small pictures drawn from ImGui shapes (no image files): what a buy zone buys (a bed, the
// conveyor, a crib, a wing), the guiding hand of the "drag to move" hint and the edge pointer's arrow.
// Sizes are window points; `alpha` fades the whole picture. Called while the HUD draws.
#include <imgui.h>

#include "render/hud/HudLayout.h"
#include "render/hud/HudModel.h"

namespace Cradlewick::Render {

// The room an icon takes before a text of height `textSize`, its gap included.
inline float IconWidth(float textSize) { return textSize * 1.1f; }
// `icon` inside a square of `size` centred at `centre`, on a soft white disc so it reads on any floor.
void DrawIcon(ImDrawList* draw, HudIcon icon, ImVec2 centre, float size, float alpha);
// A pointing hand, its fingertip at `tip`, `size` tall.
void DrawHand(ImDrawList* draw, ImVec2 tip, float size);
// A round badge at `centre` of radius `radius` with an arrow toward `direction` (unit, y down).
void DrawEdgeArrow(ImDrawList* draw, ImVec2 centre, float radius, Engine::Vec2 direction);

}  // namespace Cradlewick::Render
