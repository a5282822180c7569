#include "render/hud/HudFill.h"

#include <cstddef>
#include <vector>

namespace Cradlewick::Render {
namespace {

// Triangles over the arc of rim vertices first..last (last may be n, the first vertex again): one on
// the arc's middle, then the two halves.
void CutArc(std::vector<int>& out, int first, int last, int n) {
    if (last - first < 2) return;
    const int middle = (first + last) / 2;
    out.insert(out.end(), {first, middle, last % n});
    CutArc(out, first, middle, n);
    CutArc(out, middle, last, n);
}

}  // namespace

bool RecutConvexFill(ImDrawList* draw, int firstIndex) {
    const int written = draw->IdxBuffer.Size - firstIndex;
    if (firstIndex < 0 || written < 3) return false;
    // Anti-aliased, ImGui puts an inner and an outer vertex per rim point and 6 fringe indices per
    // point after the fan's 3 (n - 2); without, one vertex per point and the fan alone.
    const bool fringe = (draw->Flags & ImDrawListFlags_AntiAliasedFill) != 0;
    const int stride = fringe ? 2 : 1;
    const int perPoint = fringe ? 9 : 3;
    if ((written + 6) % perPoint != 0) return false;
    const int n = (written + 6) / perPoint;
    if (n < 4) return false;  // a triangle has no other cut
    ImDrawIdx* indices = draw->IdxBuffer.Data + firstIndex;
    const unsigned base = indices[0];
    if (draw->_VtxCurrentIdx != base + static_cast<unsigned>(stride * n)) return false;
    for (int k = 0; k < n - 2; ++k) {
        if (indices[3 * k] != base || indices[3 * k + 1] != base + static_cast<unsigned>(stride * (k + 1)) ||
            indices[3 * k + 2] != base + static_cast<unsigned>(stride * (k + 2)))
            return false;
    }
    // In ring order, so each triangle turns the way the fan's did.
    static std::vector<int> cut;  // kept for its capacity; the HUD draws on the main thread only
    cut.clear();
    const int third = n / 3, twoThirds = 2 * n / 3;
    cut.insert(cut.end(), {0, third, twoThirds});
    CutArc(cut, 0, third, n);
    CutArc(cut, third, twoThirds, n);
    CutArc(cut, twoThirds, n, n);
    if (cut.size() != static_cast<std::size_t>(3 * (n - 2))) return false;
    for (std::size_t i = 0; i < cut.size(); ++i)
        indices[i] = static_cast<ImDrawIdx>(base + static_cast<unsigned>(stride * cut[i]));
    return true;
}

void FillCircle(ImDrawList* draw, ImVec2 centre, float radius, ImU32 color, int segments) {
    const int first = draw->IdxBuffer.Size;
    draw->AddCircleFilled(centre, radius, color, segments);
    RecutConvexFill(draw, first);
}

void FillRoundedRect(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 color, float rounding) {
    const int first = draw->IdxBuffer.Size;
    draw->AddRectFilled(min, max, color, rounding);
    RecutConvexFill(draw, first);
}

}  // namespace Cradlewick::Render
