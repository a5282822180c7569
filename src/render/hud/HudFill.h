#pragma once
// Filled discs and rounded boxes for the HUD, as ImGui draws them (the same vertices, colours and
// anti-aliased fringe) but with their inside cut into fat triangles instead of ImGui's fan from one
// rim point. A fan's triangles are all long slivers meeting at that point, so a software rasteriser
// (llvmpipe) shades most of the shape's pixel blocks once per sliver passing through them; fat
// triangles cover most blocks whole, once. The inside is one colour, so the pixels are the same.
#include <imgui.h>

namespace Cradlewick::Render {

// ImDrawList::AddCircleFilled, re-cut.
void FillCircle(ImDrawList* draw, ImVec2 centre, float radius, ImU32 color, int segments);
// ImDrawList::AddRectFilled with its corners rounded by `rounding`, re-cut.
void FillRoundedRect(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 color, float rounding);

// Re-cuts the convex fill ImGui wrote last into `draw`, from index `firstIndex` on (the size of its
// index buffer before): when those indices are exactly ImGui's fan (n - 2 triangles from the first
// rim vertex, then the fringe's quads when anti-aliased) and its vertices are the last written, the
// fan's indices are replaced by a triangle across the polygon's thirds and, recursively, one on each
// remaining arc's middle. Anything else is left as written. True when it re-cut.
bool RecutConvexFill(ImDrawList* draw, int firstIndex);

}  // namespace Cradlewick::Render
