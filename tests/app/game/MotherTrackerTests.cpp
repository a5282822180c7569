// The mothers' walks as the state dump names them, followed through a bot game on the default hospital.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/DefaultLevelPath.h"
#include "app/game/Autoplay.h"
#include "app/game/GameState.h"
#include "engine/core/World.h"
#include "engine/input/JoystickDriver.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"
#include "level/LevelBuilder.h"
#include "level/LevelReader.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::App {
namespace {

using Phase = MotherTracker::Phase;

// The bot's stick on the level's joystick; its clicks are not needed here.
class StickSink final : public IInputSink {
public:
    explicit StickSink(Engine::Joystick& joystick) : _driver(joystick) {}
    void SetJoystick(float x, float y) override {
        if (x == 0.0f && y == 0.0f) _driver.Release();
        else _driver.Hold(Engine::Vec2{x, y});
    }
    void Click(std::string_view) override {}
    void Key(std::string_view) override {}

private:
    Engine::JoystickDriver _driver;
};

TEST(MotherTrackerTest, EveryMotherGoesThroughHerWalksInOrderAndTheFirstThroughAllOfThem) {
    Model::Testing::MemoryPreferencesScope store;
    const Level::LevelData level = Level::ReadLevelFile(DefaultLevelPath());
    Engine::World world(Engine::WorldSettings{3});
    GameState state;
    state.level = &level;
    world.LoadScene([&](Engine::World& w) { state.scene = Level::BuildLevel(w, level); });
    // Each mother's walks in the order seen, by spawn.
    std::vector<Engine::Ref<Mother>> spawned;
    std::vector<std::vector<Phase>> seen;
    auto onSpawned = state.scene.spawner->Spawned.Subscribe([&](Mother* mother) {
        state.mothers.Add(*mother);
        spawned.emplace_back(mother);
        seen.emplace_back();
    });
    Autoplay bot(state);
    StickSink sink(*state.scene.joystick);

    for (int frame = 0; frame < 120 * 60; ++frame) {
        bot.Decide(world, sink);
        world.Frame(1.0f / 60.0f);
        state.mothers.Update(state.scene.waitZone.Get());
        for (std::size_t i = 0; i < spawned.size(); ++i)
            if (const Mother* mother = spawned[i].Get()) {
                const Phase now = state.mothers.PhaseOf(*mother);
                if (seen[i].empty() || seen[i].back() != now) seen[i].push_back(now);
            }
    }

    ASSERT_GE(seen.size(), 3u);
    for (const std::vector<Phase>& walks : seen) {
        for (std::size_t i = 1; i < walks.size(); ++i)
            EXPECT_LT(static_cast<int>(walks[i - 1]), static_cast<int>(walks[i]))
                << MotherTracker::Name(walks[i - 1]) << " then " << MotherTracker::Name(walks[i]);
    }
    // The first mother has been served, has paid and walked out within the two minutes. Whether she
    // waited in the queue at all depends on the bed being free when she came.
    std::vector<Phase> first = seen.front();
    if (!first.empty() && first.front() == Phase::Queued) first.erase(first.begin());
    EXPECT_EQ(first, (std::vector<Phase>{Phase::GoingToBed, Phase::InBed, Phase::Collecting, Phase::GoingToPay,
                                         Phase::Paying, Phase::Leaving}));
}

}  // namespace
}  // namespace Cradlewick::App
