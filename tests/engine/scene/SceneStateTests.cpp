// State the renderer draws later: blend-shape weights and texture placements.
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Material.h"
#include "engine/scene/SkinnedMeshRenderer.h"

namespace Engine::Testing {
namespace {

TEST(SceneState, BlendShapeWeightsKeepTheirLastValueAndUnsetOnesWeighZero) {
    World world;
    auto& body = world.CreateObject("Body").AddComponent<SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(0), 0.0f);
    body.SetBlendShapeWeight(2, 75.0f);
    body.SetBlendShapeWeight(0, 100.0f);
    // Writing zero over 100 must replace it: the read below would still give 100 if a zero write
    // were skipped or weights were summed.
    body.SetBlendShapeWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(0), 0.0f);
    // Index 1 lies in the gap between the two set indices and 9 beyond both; reading either gives
    // zero instead of throwing, unlike the write to -1 below.
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(2), 75.0f);
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(9), 0.0f);
    EXPECT_THROW(body.SetBlendShapeWeight(-1, 1.0f), Cradlewick::Model::ArgumentOutOfRangeError);
}

TEST(SceneState, TextureOffsetsArePerPropertyAndNeverWrap) {
    World world;
    auto& belt = world.CreateObject("Belt").AddComponent<Material>();
    EXPECT_EQ(belt.GetTextureOffset("_MainTex"), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(belt.GetTextureScale("_MainTex"), (Vec2{1.0f, 1.0f}));
    belt.SetTextureOffset("_MainTex", {0.0f, 1.0f});
    EXPECT_EQ(belt.GetTextureOffset("_MainTex"), (Vec2{0.0f, 1.0f}));
    // A wrapped offset would read back as 0.75, and one added to the earlier 1.0 as 4.75.
    belt.SetTextureOffset("_MainTex", {0.0f, 3.75f});
    EXPECT_EQ(belt.GetTextureOffset("_MainTex"), (Vec2{0.0f, 3.75f}));
    // Never set here, so it keeps the zero default despite both writes to the other property.
    EXPECT_EQ(belt.GetTextureOffset("_BumpMap"), (Vec2{0.0f, 0.0f}));
}

}  // namespace
}  // namespace Engine::Testing
