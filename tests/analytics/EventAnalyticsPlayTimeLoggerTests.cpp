// Play time over runs: ticks of exactly one second, saved on every tick, milestones every minute up to
// 10 minutes and every 5 minutes after.
#include "analytics/EventAnalyticsPlayTimeLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "analytics/AnalyticsTestScene.h"

namespace AnalyticsTesting {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr float kThirdOfASecond = Engine::World::kMaxDeltaTime;

class PlayTimeTest : public testing::Test {
protected:
    // Starts a run on `stored` ("" for no key) and drops the start's rows.
    void StartWith(const char* stored) {
        if (stored) Engine::Preferences().SetString("AllPlayTime", stored);
        scene.Start(year{2026} / December / 23);
        scene.outbox.Take();
    }
    // Frames of exactly one second of game time each: one tick apiece.
    void Ticks(int count) {
        scene.world->SetTimeScale(3.0f);
        for (int i = 0; i < count; ++i) scene.world->Frame(kThirdOfASecond);
    }
    std::vector<int> Milestones() {
        std::vector<int> minutes;
        for (const std::string& line : scene.outbox.Take()) {
            if (line.starts_with("set current_soft=")) continue;
            EXPECT_TRUE(line.starts_with("play_time {\"elapsed_minutes\":")) << line;
            minutes.push_back(std::stoi(line.substr(line.find(':') + 1)));
        }
        return minutes;
    }

    AnalyticsScene scene;
};

struct TickCase {
    const char* name;
    const char* stored;  // null: no key
    int ticks;
    const char* storedAfter;
    std::vector<int> milestones;
};
void PrintTo(const TickCase& c, std::ostream* out) { *out << c.name; }

class PlayTimeTickTest : public PlayTimeTest, public testing::WithParamInterface<TickCase> {};

TEST_P(PlayTimeTickTest, EachTickAddsOneSecondSavesTheTotalAndReportsMilestones) {
    const TickCase& c = GetParam();
    StartWith(c.stored);
    Ticks(c.ticks);
    EXPECT_EQ(scene.Stored("AllPlayTime"), c.storedAfter);
    EXPECT_THAT(Milestones(), ElementsAreArray(c.milestones));
}

INSTANTIATE_TEST_SUITE_P(
    Totals, PlayTimeTickTest,
    testing::Values(TickCase{"FirstRunsFirstMinute", nullptr, 60, "00:01:00", {1}},
                    TickCase{"NoMilestoneBeforeTheMinute", nullptr, 59, "00:00:59", {}},
                    TickCase{"EveryMinuteUpToTen", "00:07:59", 121, "00:10:00", {8, 9, 10}},
                    TickCase{"TenMinutesReached", "00:09:59", 1, "00:10:00", {10}},
                    TickCase{"ThenFifteenIsNext", "00:10:00", 299, "00:14:59", {}},
                    TickCase{"FifteenFromHalfPastFourteen", "00:14:30", 30, "00:15:00", {15}},
                    TickCase{"TenAndFifteen", "00:09:59", 301, "00:15:00", {10, 15}},
                    TickCase{"ADayReached", "23:59:59", 1, "1.00:00:00", {1440}},
                    TickCase{"AFractionIsKept", "00:00:59.5000000", 1, "00:01:00.5000000", {1}},
                    // Totals the game never writes: a negative one counts from zero, one beyond the
                    // minutes an event can carry reports the largest it can.
                    TickCase{"ANegativeTotalCountsFromZero", "-00:05:00", 60, "00:01:00", {1}},
                    TickCase{"MinutesBeyondTheEventsRange", "10000000.00:04:59", 1, "10000000.00:05:00",
                             {std::numeric_limits<int>::max()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTimeTest, AFrameOfOnePointSevenSecondsAddsExactlyOneSecond) {
    StartWith("00:00:00");
    scene.world->SetTimeScale(5.1f);
    scene.world->Frame(kThirdOfASecond);
    ASSERT_FLOAT_EQ(scene.world->DeltaTime(), 1.7f);
    EXPECT_EQ(scene.Stored("AllPlayTime"), "00:00:01");

    // The 0.7 s beyond the tick are not carried: half a second is not enough for the next one.
    scene.world->SetTimeScale(1.5f);
    scene.world->Frame(kThirdOfASecond);
    EXPECT_EQ(scene.Stored("AllPlayTime"), "00:00:01");
    scene.world->Frame(kThirdOfASecond);
    EXPECT_EQ(scene.Stored("AllPlayTime"), "00:00:02");
}

TEST(PlayTimeFramesTest, TenMinutesOfFramesStoreTenMinutes) {
    // Sixty frames of 1/60 s sum to a hair below a second in float: each such second must still tick.
    for (const int framesPerSecond : {60, 50, 30}) {
        AnalyticsScene scene;
        scene.Start(year{2026} / December / 23);
        scene.world->RunFrames(600 * framesPerSecond, 1.0f / static_cast<float>(framesPerSecond));
        EXPECT_EQ(scene.Stored("AllPlayTime"), "00:10:00") << framesPerSecond << " frames a second";
    }
}

TEST_F(PlayTimeTest, TheTotalCarriesOverRuns) {
    StartWith("00:00:58");
    Ticks(1);
    scene.Restart(year{2026} / December / 24);
    scene.outbox.Take();
    EXPECT_EQ(scene.logger->Time(), std::chrono::seconds(59));
    Ticks(1);
    EXPECT_THAT(Milestones(), ElementsAre(1));
}

TEST_F(PlayTimeTest, EveryMilestoneGoesOutWithTheBalance) {
    Engine::Preferences().SetString("MoneyBalance", "{\"_value\":75}");
    StartWith("00:00:59");
    Ticks(1);
    EXPECT_THAT(scene.outbox.Take(), ElementsAre("set current_soft=75", "play_time {\"elapsed_minutes\":1}"));
}

TEST_F(PlayTimeTest, AStoredTotalThatDoesNotReadCountsFromZeroAndSaysSo) {
    testing::internal::CaptureStderr();
    StartWith("ten minutes");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::HasSubstr("play time"));
    EXPECT_THAT(err, testing::HasSubstr("saved \"AllPlayTime\" is damaged: "));
    EXPECT_EQ(scene.logger->Time(), std::chrono::seconds(0));
    Ticks(60);
    EXPECT_EQ(scene.Stored("AllPlayTime"), "00:01:00");
    EXPECT_THAT(Milestones(), ElementsAre(1));
}

// A run too short for a tick (or a number where the text belongs) leaves the damaged total as it was; the
// first tick's total replaces it.
TEST_F(PlayTimeTest, ADamagedTotalStaysUntilTheFirstTick) {
    Engine::Preferences().SetInt("AllPlayTime", 600);
    testing::internal::CaptureStderr();
    StartWith(nullptr);
    scene.world->Frame(0.02f);
    scene.Restart(year{2026} / December / 24);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Engine::Preferences().GetInt("AllPlayTime", -1), 600);
    EXPECT_THAT(err, testing::HasSubstr("saved \"AllPlayTime\" is damaged: a number where the game writes a "
                                        "text (stored: 600)"));

    Ticks(1);
    EXPECT_EQ(scene.Stored("AllPlayTime"), "00:00:01");
}

}  // namespace
}  // namespace AnalyticsTesting
