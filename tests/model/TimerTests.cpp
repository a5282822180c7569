/*
 * Drives a timer by hand with chosen ticks and compares the exact sequence of its events. A log
 * turns each event into a short text, so one list shows both which events came and in what order.
 * The runs cover completion, stopping, restarting and a restart from inside a handler. Update has
 * an effect only between a Start and the Stop or completion that ends the run.
 */
#include "model/Timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Cradlewick::Model {
namespace {

using testing::ElementsAre;

// Records every event of a timer, seen through its read-only interface, as one text per event.
class TimerLog {
public:
    // The handlers capture this, so the log must stay at its address while it is subscribed;
    // copying or moving it would leave them writing to the old object.
    explicit TimerLog(ITimer& timer) {
        subscriptions += timer.Started().Subscribe([this](float time) { entries.push_back("Started(" + Text(time) + ")"); });
        subscriptions += timer.Updated().Subscribe([this](float elapsed) { entries.push_back("Updated(" + Text(elapsed) + ")"); });
        subscriptions += timer.Stopped().Subscribe([this] { entries.push_back("Stopped"); });
        subscriptions += timer.Completed().Subscribe([this] { entries.push_back("Completed"); });
    }

    // Hands out the entries and leaves the list empty, so the next check sees only what happened
    // since this call.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }
    Engine::Subscriptions subscriptions;

    std::vector<std::string> entries;

private:
    // Two decimals are enough to tell the ticks apart and hide the float sums' last bits.
    static std::string Text(float value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
        return buffer;
    }
};

TEST(TimerTest, RunCompletesRightAfterTheTickThatReachesTheTimeAndThenIgnoresUpdates) {
    Timer timer;
    TimerLog log(timer);

    timer.Start(1.0f);
    // The sums are 0.4, 0.8 and 1.2; the third reaches 1.0 and completes the run, so the fourth
    // tick must leave no entry.
    for (int i = 0; i < 4; ++i) timer.Update(0.4f);

    EXPECT_THAT(log.Take(), ElementsAre("Started(1.00)", "Updated(0.40)", "Updated(0.80)", "Updated(1.20)", "Completed"));
    // The elapsed time is not clamped to the full time.
    EXPECT_NEAR(timer.ElapsedTime(), 1.2f, 1e-6f);
    EXPECT_EQ(timer.Time(), 1.0f);
}

TEST(TimerTest, UpdateBeforeAnyStartRaisesNothing) {
    Timer timer;
    TimerLog log(timer);
    timer.Update(0.5f);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(timer.Time(), 0.0f);
    EXPECT_EQ(timer.ElapsedTime(), 0.0f);
}

TEST(TimerTest, ZeroTimeCompletesOnTheNextUpdateEvenWithAZeroTick) {
    Timer timer;
    TimerLog log(timer);
    // Start does not complete a run by itself, even when there is nothing to wait for. The next
    // Update does, since an elapsed time of 0 already reaches a time of 0.
    timer.Start(0.0f);
    EXPECT_THAT(log.Take(), ElementsAre("Started(0.00)"));

    timer.Update(0.0f);
    EXPECT_THAT(log.Take(), ElementsAre("Updated(0.00)", "Completed"));
}

TEST(TimerTest, StopRaisesStoppedEvenWhenIdleAndKeepsTheTimes) {
    Timer timer;
    TimerLog log(timer);
    timer.Stop();
    EXPECT_THAT(log.Take(), ElementsAre("Stopped"));

    timer.Start(2.0f);
    timer.Update(0.3f);
    timer.Stop();
    timer.Update(0.3f);  // idle again: ignored

    EXPECT_THAT(log.Take(), ElementsAre("Started(2.00)", "Updated(0.30)", "Stopped"));
    EXPECT_EQ(timer.Time(), 2.0f);
    // Exact comparison works here because a single tick was added to 0; the sum of several ticks
    // above needs a tolerance.
    EXPECT_EQ(timer.ElapsedTime(), 0.3f);

    // A new start replaces both values that Stop had kept.
    timer.Start(1.0f);
    EXPECT_EQ(timer.ElapsedTime(), 0.0f);
    EXPECT_EQ(timer.Time(), 1.0f);
}

TEST(TimerTest, StartWhileRunningRestartsFromZeroWithoutStopped) {
    Timer timer;
    TimerLog log(timer);
    timer.Start(1.0f);
    timer.Update(0.6f);
    timer.Start(1.0f);
    // Without the reset the sum would be 1.2 and pass the time of 1.0; counted from the restart it
    // is 0.6.
    timer.Update(0.6f);  // would complete the first run, not the restarted one

    EXPECT_THAT(log.Take(), ElementsAre("Started(1.00)", "Updated(0.60)", "Started(1.00)", "Updated(0.60)"));
}

TEST(TimerTest, CompletedHandlerMayStartTheNextRunAtOnce) {
    Timer timer;
    TimerLog log(timer);
    bool restarted = false;
    // The timer has to leave its running state before it raises Completed. If it did so
    // afterwards, it would end the run that this handler has just started. The flag limits the
    // restart to the first completion.
    auto restart = timer.Completed().Subscribe([&] {
        if (restarted) return;
        restarted = true;
        timer.Start(2.0f);
    });

    timer.Start(0.5f);
    timer.Update(0.5f);
    EXPECT_THAT(log.Take(), ElementsAre("Started(0.50)", "Updated(0.50)", "Completed", "Started(2.00)"));

    // The new run is going on: its first tick counts from 0.
    timer.Update(0.5f);
    EXPECT_THAT(log.Take(), ElementsAre("Updated(0.50)"));
    EXPECT_EQ(timer.Time(), 2.0f);
}

TEST(TimerTest, UpdatedHandlerSeesTheNewElapsedTime) {
    Timer timer;
    // A value the elapsed time cannot take here, so an event that never arrives fails the check as
    // well.
    float seen = -1.0f;
    auto seeUpdate = timer.Updated().Subscribe([&](float) { seen = timer.ElapsedTime(); });
    timer.Start(1.0f);
    timer.Update(0.25f);
    EXPECT_EQ(seen, 0.25f);
}

}  // namespace
}  // namespace Cradlewick::Model
