// The analytics session outlives a reload of the scene (the debug panel's reset) and ends with the world.
#include "level/AnalyticsSession.h"

#include <gtest/gtest.h>

#include "app/cli/DefaultLevelPath.h"
#include "engine/core/World.h"
#include "level/LevelBuilder.h"
#include "level/LevelReader.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::Level {
namespace {

// Looks at root objects alone and skips one already marked for destruction, so a copy on its way
// out is not counted as a second session.
int CountRoots(Engine::World& world, const std::string& name) {
    int count = 0;
    for (Engine::Transform* root : world.RootTransforms())
        if (root->GetGameObject().Name() == name && !root->GetGameObject().IsDestroying()) ++count;
    return count;
}

TEST(LevelAnalyticsSessionTest, OneSessionLivesThroughSceneReloadsUntilTheWorldEnds) {
    Model::Testing::MemoryPreferencesScope store;
    const LevelData level = ReadLevelFile(App::DefaultLevelPath());
    {
        // The inner block closes before the last check, so the world is gone by then while the
        // preference store, declared outside it, is still there.
        Engine::World world;
        world.LoadScene([&](Engine::World& w) { BuildLevel(w, level); });
        const Engine::Ref<AnalyticsSession> first = AnalyticsSession::Instance();
        ASSERT_TRUE(first);

        // A second round catches a session that survives one reload but is replaced or doubled by
        // the next.
        for (int reload = 0; reload < 2; ++reload) {
            world.RunBetweenFrames([&] { world.UnloadScene(); });
            world.LoadScene([&](Engine::World& w) { BuildLevel(w, level); });
            world.RunFrames(2, 0.02f);  // the reloaded scene's copy removes itself
            EXPECT_EQ(AnalyticsSession::Instance(), first);
            EXPECT_EQ(CountRoots(world, "Analytics session"), 1);
        }
    }
    EXPECT_FALSE(AnalyticsSession::Instance()) << "the session ends with its world";
}

}  // namespace
}  // namespace Cradlewick::Level
