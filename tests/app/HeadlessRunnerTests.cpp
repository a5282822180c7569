/*
 * Runs whole sessions headlessly on a preference store in a temporary directory, then checks the
 * frame timings and the progress line on their own. A session test fills in a WorldGame's hooks,
 * opens a Session with it and hands that to RunHeadless; the hooks report back through captured
 * locals. Engine::Preferences() is state shared by the process: during a run it is the run's
 * SQLite store, and afterwards the earlier store again. The timing and progress tests need no
 * session, as they feed in durations or a clock moved by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/ProgressLine.h"
#include "app/session/WorldGame.h"
#include "base/PreferenceStore.h"
#include "engine/analytics/Client.h"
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
    // The count goes up before it is stored, so the saved value includes the current frame: 90
    // after 90 frames, not 89. It lands in whichever store is current at that moment.
    void OnUpdate(float) override { Engine::Preferences().SetInt("Frames", ++updates); }
};

// Takes over the game and returns the open session. A fatal assertion cannot be used in a function
// that returns a value, so a failed open is reported with its error text and a null session comes
// back.
std::unique_ptr<Session> OpenSession(const Options& options, std::unique_ptr<Testing::WorldGame> game) {
    SessionSettings settings;
    settings.options = options;
    std::string error;
    auto session = Session::Open(settings, std::move(game), std::nullopt, error);
    EXPECT_TRUE(session) << error;
    return session;
}

TEST(HeadlessRunnerTest, RunsTheFramesOnTheStoreAndFlushesIt) {
    Engine::Testing::TempDirectory dir;
    Options options;
    options.deltaTime = 1.0 / 30.0;
    options.seed = 42;
    options.prefs = dir / "store/prefs.sqlite3";
    std::vector<double> frameTimes;
    // Starts at a value no count can have, so a hook that was never called differs from a run that
    // counted nothing.
    int countedInAfterRun = -1;
    int firstRandom = 0;

    auto game = std::make_unique<Testing::WorldGame>();
    game->load = [](Engine::World& world) { world.CreateObject("counter").AddComponent<FrameCounter>(); };
    // The time handed in is that of the frame about to run: the first call sees a FrameCount of 0
    // and a time of 1/30.
    game->beforeFrame = [&](Engine::World& world, double time) {
        // Input for a frame goes in before it runs: the world is one frame behind.
        EXPECT_EQ(world.FrameCount(), static_cast<std::int64_t>(frameTimes.size()));
        frameTimes.push_back(time);
    };
    game->afterRun = [&](Engine::World& world) {
        countedInAfterRun = world.Find("counter")->GetComponent<FrameCounter>()->updates;
        // Drawn after the last frame and compared below with the first draw of a fresh world
        // seeded with 42. They match only if the seed reached this world and the frames left its
        // generator alone.
        firstRandom = world.GetRandom().Range(0, 1 << 30);
        return std::string();
    };

    auto session = OpenSession(options, std::move(game));
    const SessionEnd end = RunHeadless(*session, 90, nullptr);
    EXPECT_EQ(end.frames, 90);
    EXPECT_DOUBLE_EQ(end.time, 3.0);
    EXPECT_FALSE(end.notSaved);
    EXPECT_EQ(countedInAfterRun, 90);
    // Fatal, because front() and back() must not be called on an empty vector.
    ASSERT_EQ(frameTimes.size(), 90u);
    EXPECT_DOUBLE_EQ(frameTimes.front(), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(frameTimes.back(), 3.0);
    EXPECT_EQ(firstRandom, Engine::World(Engine::WorldSettings{42}).GetRandom().Range(0, 1 << 30));

    // The run's store is closed and the one before is back.
    EXPECT_FALSE(Engine::Preferences().HasKey("Frames"));
    // A second store opened on the same file sees only what the run really wrote out.
    Engine::SqlitePreferenceStore reopened(options.prefs);
    EXPECT_EQ(reopened.GetInt("Frames"), 90);
}

TEST(HeadlessRunnerTest, ZeroFramesStartsTheLevelAndStops) {
    Engine::Testing::TempDirectory dir;
    Options options;
    options.prefs = dir / "prefs.sqlite3";
    bool loaded = false;
    int hookCalls = 0;
    auto game = std::make_unique<Testing::WorldGame>();
    game->load = [&](Engine::World&) { loaded = true; };
    game->beforeFrame = [&](Engine::World&, double) { ++hookCalls; };
    auto session = OpenSession(options, std::move(game));
    const SessionEnd end = RunHeadless(*session, 0, nullptr);
    EXPECT_TRUE(loaded);
    // The level is loaded even so, but no frame means no call for input.
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(end.frames, 0);
}

TEST(HeadlessRunnerTest, AFailingFramePutsThePreviousStoreBack) {
    Engine::Testing::TempDirectory dir;
    // Declared ahead of the session so that it outlives it: this is the store that has to be
    // current again after the failure.
    Cradlewick::Model::Testing::MemoryPreferencesScope before;
    Engine::Preferences().SetInt("Before", 1);
    Options options;
    options.prefs = dir / "prefs.sqlite3";
    auto game = std::make_unique<Testing::WorldGame>();
    game->beforeFrame = [](Engine::World& world, double) {
        // Three frames are complete by then, so the throw comes ahead of the fourth, in the middle
        // of the run.
        if (world.FrameCount() == 3) throw std::runtime_error("broken");
    };
    // The session lives inside the block, so unwinding destroys it before the store is checked.
    EXPECT_THROW(
        {
            auto session = OpenSession(options, std::move(game));
            RunHeadless(*session, 10, nullptr);
        },
        std::runtime_error);
    EXPECT_EQ(Engine::Preferences().GetInt("Before"), 1);
}

// A frame's time in analytics is what the session's client did during it, and only then: the one frame
// that logs is the longest; frames that do not log add nothing, whatever else they do.
TEST(HeadlessRunnerTest, FrameTimesFindTheFrameThatDidAnalyticsWork) {
    Engine::Testing::TempDirectory dir;
    Options options;
    options.prefs = dir / "prefs.sqlite3";
    auto game = std::make_unique<Testing::WorldGame>();
    game->load = [](Engine::World& world) { world.CreateObject("counter").AddComponent<FrameCounter>(); };
    game->beforeFrame = [](Engine::World& world, double) {
        // FrameCount holds the finished frames, so 5 + 1 picks the call ahead of frame 6.
        if (world.FrameCount() + 1 != 6) return;
        for (int n = 0; n < 50; ++n) Engine::Analytics::Client::Default().LogEvent("numbered", {{"n", n}});
    };
    auto session = OpenSession(options, std::move(game));
    FrameTimes times;
    RunHeadless(*session, 10, nullptr, &times);
    EXPECT_EQ(times.longestAnalyticsAt, 6);
    EXPECT_GT(times.longestAnalytics, FrameTimes::Duration::zero());
    // Which frame takes longest depends on the machine, so only its range is checked. Its length
    // can't be below the longest analytics time, which is part of some frame.
    ASSERT_GE(times.longestFrameAt, 1);
    EXPECT_LE(times.longestFrameAt, 10);
    EXPECT_GE(times.longestFrame, times.longestAnalytics);
}

TEST(FrameTimesTest, KeepsTheFirstOfTheLongestAndWritesTheLineTheScriptReads) {
    using namespace std::chrono_literals;
    FrameTimes times;
    EXPECT_EQ(FrameTimesLine(times),
              "longest frame 0.000 ms (frame 0), longest in analytics 0.000 ms (frame 0), analytics at start 0.000 "
              "ms, at exit 0.000 ms");
    times.Add(1, 0ns, 0ns);
    EXPECT_EQ(times.longestFrameAt, 1);      // a frame ran, however short
    EXPECT_EQ(times.longestAnalyticsAt, 0);  // but did no analytics work
    times.Add(2, 2500us, 12us);
    // Ties with frame 2 on both measures; the earlier frame has to stay.
    times.Add(3, 2500us, 12us);
    times.Add(4, 1ms, 3us);
    times.analyticsAtStart = 5200us;
    times.analyticsAtExit = 500400us;
    EXPECT_EQ(FrameTimesLine(times),
              "longest frame 2.500 ms (frame 2), longest in analytics 0.012 ms (frame 2), analytics at start 5.200 "
              "ms, at exit 500.400 ms");
}

// A clock that moves only when told to. Function() captures this object's address, so the clock
// must outlive the ProgressLine that reads it.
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
    // Counts how often the detail text is built: only for a redraw, not for each update.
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
        // Now 3.1 s in, past the quiet period that still held at 2.9 s. 600 of 2400 gives the 25%;
        // the carriage return and the erase code let each drawing replace the last.
        clock.Advance(200ms);
        line.Update(600.0, detail);
        EXPECT_EQ(out.str(), "\rcradlewick: 600.0 of 2400.0 s simulated (25%), balance 350\x1b[K");
        clock.Advance(100ms);
        line.Update(700.0, detail);  // too soon to redraw
        // 0.4 s after the last drawing, which is enough; the 0.1 s before was not.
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
    // Well past the quiet period, so the null stream alone keeps the line hidden.
    clock.Advance(10s);
    line.Update(5.0, [] { return std::string("x"); });
    EXPECT_FALSE(line.Shown());
}

}  // namespace
}  // namespace Cradlewick::App
