#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/ProgressLine.h"
#include "base/PreferenceStore.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "TempDirectory.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::App {
namespace {

// Counts its frames and saves the count, as a game component would save its state.
class FrameCounter : public Engine::Component {
public:
    int updates = 0;

protected:
    void OnUpdate(float) override { Engine::Preferences().SetInt("Frames", ++updates); }
};

TEST(HeadlessRunnerTest, RunsTheFramesOnTheStoreAndFlushesIt) {
    Engine::Testing::TempDirectory dir;
    const auto prefs = dir / "store/prefs.sqlite3";
    std::vector<double> frameTimes;
    int countedInAfterRun = -1;
    int firstRandom = 0;

    HeadlessRun run;
    run.frames = 90;
    run.deltaTime = 1.0 / 30.0;
    run.seed = 42;
    run.prefs = prefs;
    run.loadLevel = [](Engine::World& world) { world.CreateObject("counter").AddComponent<FrameCounter>(); };
    run.beforeFrame = [&](Engine::World& world, double time) {
        // Input for a frame goes in before it runs: the world is one frame behind.
        EXPECT_EQ(world.FrameCount(), static_cast<std::int64_t>(frameTimes.size()));
        frameTimes.push_back(time);
    };
    run.afterRun = [&](Engine::World& world) {
        countedInAfterRun = world.Find("counter")->GetComponent<FrameCounter>()->updates;
        firstRandom = world.GetRandom().Range(0, 1 << 30);
    };

    const HeadlessResult result = RunHeadless(run);
    EXPECT_EQ(result.frames, 90);
    EXPECT_DOUBLE_EQ(result.time, 3.0);
    EXPECT_EQ(countedInAfterRun, 90);
    ASSERT_EQ(frameTimes.size(), 90u);
    EXPECT_DOUBLE_EQ(frameTimes.front(), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(frameTimes.back(), 3.0);
    EXPECT_EQ(firstRandom, Engine::World(Engine::WorldSettings{42}).GetRandom().Range(0, 1 << 30));

    // The run's store is closed and the one before is back.
    EXPECT_FALSE(Engine::Preferences().HasKey("Frames"));
    Engine::SqlitePreferenceStore reopened(prefs);
    EXPECT_EQ(reopened.GetInt("Frames"), 90);
}

TEST(HeadlessRunnerTest, ZeroFramesStartsTheLevelAndStops) {
    Engine::Testing::TempDirectory dir;
    HeadlessRun run;
    run.prefs = dir / "prefs.sqlite3";
    bool loaded = false;
    int hookCalls = 0;
    run.loadLevel = [&](Engine::World&) { loaded = true; };
    run.beforeFrame = [&](Engine::World&, double) { ++hookCalls; };
    const HeadlessResult result = RunHeadless(run);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(result.frames, 0);
}

TEST(HeadlessRunnerTest, AFailingFramePutsThePreviousStoreBack) {
    Engine::Testing::TempDirectory dir;
    Cradlewick::Model::Testing::MemoryPreferencesScope before;
    Engine::Preferences().SetInt("Before", 1);
    HeadlessRun run;
    run.frames = 10;
    run.prefs = dir / "prefs.sqlite3";
    run.beforeFrame = [](Engine::World& world, double) {
        if (world.FrameCount() == 3) throw std::runtime_error("broken");
    };
    EXPECT_THROW(RunHeadless(run), std::runtime_error);
    EXPECT_EQ(Engine::Preferences().GetInt("Before"), 1);
}

class FakeClock {
public:
    std::chrono::steady_clock::time_point now{};
    ProgressLine::Clock Function() {
        return [this] { return now; };
    }
    void Advance(std::chrono::milliseconds by) { now += by; }
};

TEST(ProgressLineTest, ShowsOnlyAfterTheQuietPeriodAndNotTooOften) {
    using namespace std::chrono_literals;
    FakeClock clock;
    std::ostringstream out;
    int detailAsked = 0;
    auto detail = [&] {
        ++detailAsked;
        return std::string("balance 350");
    };
    {
        ProgressLine line(&out, 2400.0, clock.Function());
        line.Update(10.0, detail);
        clock.Advance(2900ms);
        line.Update(100.0, detail);
        EXPECT_EQ(out.str(), "");  // a short run says nothing
        clock.Advance(200ms);
        line.Update(600.0, detail);
        EXPECT_EQ(out.str(), "\rcradlewick: 600.0 of 2400.0 s simulated (25%), balance 350\x1b[K");
        clock.Advance(100ms);
        line.Update(700.0, detail);  // too soon to redraw
        clock.Advance(300ms);
        line.Update(1200.0, detail);
        EXPECT_TRUE(line.Shown());
        EXPECT_EQ(detailAsked, 2);
    }
    // The line is ended when the run is.
    EXPECT_EQ(out.str(),
              "\rcradlewick: 600.0 of 2400.0 s simulated (25%), balance 350\x1b[K"
              "\rcradlewick: 1200.0 of 2400.0 s simulated (50%), balance 350\x1b[K\n");
}

TEST(ProgressLineTest, OffWithoutAStream) {
    using namespace std::chrono_literals;
    FakeClock clock;
    ProgressLine line(nullptr, 10.0, clock.Function());
    clock.Advance(10s);
    line.Update(5.0, [] { return std::string("x"); });
    EXPECT_FALSE(line.Shown());
}

}  // namespace
}  // namespace Cradlewick::App
