// The belt's texture scroll.
#include "hospital/Belt.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Material.h"
#include "HospitalTestScene.h"

namespace HospitalTesting {
namespace {

// The belt alone in a world of its own, with its material set before the first frame. At a speed
// of 0.5 the offset moves along y only: 100 frames of 0.02 s give 0.5 * 2 = 1.0.
TEST(BeltTest, TheOffsetGrowsBySpeedTimesTimeWithoutWrapping) {
    Engine::World world;
    Belt* belt = nullptr;
    Engine::Material* material = nullptr;
    world.LoadScene([&](Engine::World& w) {
        material = &w.CreateObject("BeltMaterial").AddComponent<Engine::Material>();
        belt = &w.CreateObject("Belt").AddComponent<Belt>();
        belt->_beltMaterial = material;
        belt->_speed = 0.5f;
    });
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), (Engine::Vec2{0.0f, 0.0f}));
    world.RunFrames(100, kFrame);  // 2 s
    const Engine::Vec2 offset = material->GetTextureOffset("_MainTex");
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    EXPECT_NEAR(offset.y, 1.0f, 1e-5f) << "1.0, not wrapped to 0";
    EXPECT_FLOAT_EQ(belt->CurrentOffsetY(), offset.y);
    world.RunFrames(150, kFrame);
    // 250 frames in all are 5 s, and 0.5 * 5 = 2.5. An offset wrapped at 1 would read 0.5 here.
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").y, 2.5f, 1e-5f);
}

}  // namespace
}  // namespace HospitalTesting
