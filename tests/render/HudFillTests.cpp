// The HUD's filled discs and rounded boxes: the same vertices and fringe as ImGui's own, their inside
// covered exactly once by fat triangles instead of a fan of slivers; shapes that are no fan are left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include <imgui.h>

#include "render/hud/HudFill.h"

namespace Cradlewick::Render {
namespace {

// A frame of an ImGui context of its own, so that draw lists get its shared data and flags.
class HudFill : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(540, 960);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    struct Drawn {
        std::vector<ImDrawVert> vertices;
        std::vector<ImDrawIdx> indices;
    };
    static Drawn Draw(const std::function<void(ImDrawList*)>& shape, bool antiAliased = true) {
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        if (!antiAliased) list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
        list.PushClipRectFullScreen();
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        shape(&list);
        return {{list.VtxBuffer.begin(), list.VtxBuffer.end()}, {list.IdxBuffer.begin(), list.IdxBuffer.end()}};
    }

    static float Area(const Drawn& drawn, std::size_t t) {
        const ImVec2 a = drawn.vertices[drawn.indices[t]].pos, b = drawn.vertices[drawn.indices[t + 1]].pos,
                     c = drawn.vertices[drawn.indices[t + 2]].pos;
        return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    static float EdgeLength(const Drawn& drawn, std::size_t fillIndices) {
        float length = 0.0f;
        for (std::size_t t = 0; t < fillIndices; t += 3)
            for (int e = 0; e < 3; ++e) {
                const ImVec2 a = drawn.vertices[drawn.indices[t + e]].pos;
                const ImVec2 b = drawn.vertices[drawn.indices[t + (e + 1) % 3]].pos;
                length += std::hypot(b.x - a.x, b.y - a.y);
            }
        return length;
    }
};

TEST_F(HudFill, DiscsAndRoundedBoxesKeepImGuisVerticesAndFringeAndCoverTheSameAreaOnceWithFatTriangles) {
    struct Case {
        const char* name;
        int points;  // rim points of the fill
        std::function<void(ImDrawList*)> imgui, ours;
        bool antiAliased;
    };
    const Case cases[] = {
        {"joystick disc", 48, [](ImDrawList* d) { d->AddCircleFilled({270, 700}, 90, IM_COL32(255, 255, 255, 70), 48); },
         [](ImDrawList* d) { FillCircle(d, {270, 700}, 90, IM_COL32(255, 255, 255, 70), 48); }, true},
        {"small disc", 20, [](ImDrawList* d) { d->AddCircleFilled({40, 40}, 6, IM_COL32_WHITE, 20); },
         [](ImDrawList* d) { FillCircle(d, {40, 40}, 6, IM_COL32_WHITE, 20); }, true},
        {"disc without fringe", 40, [](ImDrawList* d) { d->AddCircleFilled({100, 100}, 30, IM_COL32_WHITE, 40); },
         [](ImDrawList* d) { FillCircle(d, {100, 100}, 30, IM_COL32_WHITE, 40); }, false},
        {"balance pill", 0,
         [](ImDrawList* d) { d->AddRectFilled({150, 20}, {390, 84}, IM_COL32(255, 255, 255, 240), 32); },
         [](ImDrawList* d) { FillRoundedRect(d, {150, 20}, {390, 84}, IM_COL32(255, 255, 255, 240), 32); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn theirs = Draw(c.imgui, c.antiAliased), ours = Draw(c.ours, c.antiAliased);
        ASSERT_EQ(theirs.vertices.size(), ours.vertices.size());
        EXPECT_EQ(0, std::memcmp(theirs.vertices.data(), ours.vertices.data(), theirs.vertices.size() * sizeof(ImDrawVert)));
        ASSERT_EQ(theirs.indices.size(), ours.indices.size());
        const std::size_t points = c.antiAliased ? theirs.vertices.size() / 2 : theirs.vertices.size();
        if (c.points > 0) {
            EXPECT_EQ(points, static_cast<std::size_t>(c.points));
        }
        const std::size_t fill = 3 * (points - 2);
        EXPECT_TRUE(std::equal(theirs.indices.begin() + static_cast<std::ptrdiff_t>(fill), theirs.indices.end(),
                               ours.indices.begin() + static_cast<std::ptrdiff_t>(fill)))
            << "the fringe is ImGui's";
        // Every triangle turns the fan's way and none is empty, and together they have the polygon's
        // area: on a convex polygon's own corners, that is its inside covered once.
        float theirArea = 0.0f, ourArea = 0.0f;
        for (std::size_t t = 0; t < fill; t += 3) {
            theirArea += Area(theirs, t);
            const float area = Area(ours, t);
            EXPECT_GT(area * Area(theirs, 0), 0.0f) << "triangle " << t / 3;
            ourArea += area;
        }
        EXPECT_NEAR(ourArea, theirArea, 1e-3f * std::abs(theirArea));
        // Fat: far less edge to rasterise than the fan's slivers.
        EXPECT_LT(EdgeLength(ours, fill), 0.75f * EdgeLength(theirs, fill));
    }
}

TEST_F(HudFill, WhatIsNoFanIsLeftAsImGuiWroteIt) {
    const std::function<void(ImDrawList*)> shapes[] = {
        [](ImDrawList* d) { d->AddCircle({100, 100}, 30, IM_COL32_WHITE, 40, 3.0f); },  // a ring: a stroke
        [](ImDrawList* d) { d->AddText({10, 10}, IM_COL32_WHITE, "1/5"); },
        [](ImDrawList* d) { d->AddRectFilled({0, 0}, {10, 10}, IM_COL32_WHITE); },  // square: two triangles
        [](ImDrawList* d) { d->AddTriangleFilled({0, 0}, {10, 0}, {0, 10}, IM_COL32_WHITE); },
    };
    for (const auto& shape : shapes) {
        bool recut = true;
        const Drawn drawn = Draw([&](ImDrawList* d) {
            const int first = d->IdxBuffer.Size;
            shape(d);
            recut = RecutConvexFill(d, first);
        });
        const Drawn plain = Draw(shape);
        EXPECT_FALSE(recut);
        EXPECT_EQ(drawn.indices, plain.indices);
    }
}

}  // namespace
}  // namespace Cradlewick::Render
