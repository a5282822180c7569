/*
 * Checks how playing, stopping and asking an effect reach the effects on child objects, and how a
 * copy made from an effect template is placed and later removed. The first test works on a parent
 * and child pair that the fixture builds silent, so what plays is down to the calls in the test.
 * The second lets its copy start by itself and counts frames until its lifetime is over.
 */
#include "engine/effects/ParticleEffect.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/effects/EffectTemplate.h"

namespace {

using Engine::ParticleEffect;

class ParticleEffectTest : public testing::Test {
protected:
    ParticleEffectTest() {
        Engine::World::BuildScope scope(world);
        root = &world.CreateObject("Effect").AddComponent<ParticleEffect>();
        child = &world.CreateObject("Sparks", &root->GetTransform()).AddComponent<ParticleEffect>();
        root->_playOnAwake = child->_playOnAwake = false;
    }
    Engine::World world;
    ParticleEffect* root = nullptr;
    ParticleEffect* child = nullptr;
};

TEST_F(ParticleEffectTest, PlayAndStopActOnTheChildrenAndIsPlayingAsksThem) {
    EXPECT_FALSE(root->IsPlaying());
    root->Play();
    EXPECT_TRUE(root->IsPlayingSelf() && child->IsPlayingSelf());
    root->Stop();
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlayingSelf());

    child->Play();
    EXPECT_TRUE(root->IsPlaying()) << "a playing child counts";
    EXPECT_FALSE(root->IsPlayingSelf());
    // The child is the only effect playing here, so switching its object off must also turn the
    // parent's answer to false.
    child->GetGameObject().SetActive(false);
    EXPECT_FALSE(root->IsPlaying()) << "deactivated effects stop";
    root->Play();
    EXPECT_FALSE(child->IsPlayingSelf()) << "an inactive child is not started";
}

TEST(EffectTemplateTest, ACopyStandsAtThePlaceWithTheTemplatesRotationAndRemovesItselfWhenSoSet) {
    Engine::World world;
    Engine::EffectTemplate effect;
    effect.recipe = Engine::Template<ParticleEffect>("Burst", [](Engine::GameObject& root) -> ParticleEffect& {
        auto& burst = root.AddComponent<ParticleEffect>();
        burst._destroyAfter = 1.0f;
        return burst;
    });
    effect.rotation = Engine::FromEuler(Engine::Vec3{0.0f, 45.0f, 0.0f});
    ParticleEffect& copy = Engine::InstantiateEffect(world, effect, Engine::Vec3{1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(copy.IsPlaying()) << "plays on awake unless the asset says otherwise";
    EXPECT_EQ(copy.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(copy.GetTransform().Position().y, 2.0f, 1e-6f);
    EXPECT_NEAR(copy.GetTransform().EulerAngles().y, 45.0f, 1e-3f);

    // The copy is watched through a Ref, since the plain reference must not be used once the
    // effect is gone.
    const Engine::Ref<ParticleEffect> alive(&copy);
    // 49 frames of 0.02 s make 0.98 s, just short of the 1 s in _destroyAfter; the fiftieth
    // completes it.
    world.RunFrames(49, 0.02f);
    EXPECT_TRUE(alive);
    world.RunFrames(1, 0.02f);
    EXPECT_FALSE(alive);
}

}  // namespace
