// The start of every run: registration day, number of starts, days in game, and "game_start".
#include "analytics/EventAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "analytics/AnalyticsTestScene.h"

namespace AnalyticsTesting {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr year_month_day kFirstDay{year{2026}, December, day{23}};

// Writes the balance in the saved form the money holder reads. It belongs between building the
// scene, whose constructor sets up the preferences scope, and Start(), which creates the holder.
void StoreBalance(int value) {
    Engine::Preferences().SetString("MoneyBalance", "{\"_value\":" + std::to_string(value) + "}");
}

// Counts occurrences of `part`, not lines: two in one line count as two. The search goes on one
// character after each hit, so overlapping hits count as well.
int CountLinesWith(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The order of the rows is part of the check: the properties of the start come first, then the
// balance, and the event itself last.
TEST(EventAnalyticsStart, TheFirstStartRecordsTheDayCountsOneAndSendsGameStart) {
    AnalyticsScene scene;
    StoreBalance(350);
    scene.Start(kFirstDay);

    EXPECT_TRUE(scene.client.IsInitialized());
    EXPECT_THAT(scene.outbox.Take(), ElementsAre("set once reg_day=\"23/12/26\"", "set days_in_game=0",
                                                 "set session_count=1", "set current_soft=350",
                                                 "game_start {\"count\":1}"));
    // The saved text and the property sent differ on purpose: month first with a time of day in
    // the store, day first without one in the row.
    EXPECT_EQ(scene.Stored("RegDay"), "12/23/26 00:00:00");
    EXPECT_EQ(Engine::Preferences().GetInt("SessionCount"), 1);
}

// The count follows starts and the days follow the calendar: a second start on the first day
// raises session_count without moving days_in_game, so the start on the 24th is the third but only
// one day in.
TEST(EventAnalyticsStart, ALaterStartCountsTheDaysSinceTheFirstAndOneMoreStart) {
    AnalyticsScene scene;
    scene.Start(kFirstDay);
    scene.Restart(kFirstDay);  // the same day again
    // Drops the rows of the first two starts, so that the next check sees one start alone.
    scene.outbox.Take();

    scene.Restart(year{2026} / December / 24);
    EXPECT_THAT(scene.outbox.Take(), ElementsAre("set days_in_game=1", "set session_count=3", "set current_soft=0",
                                                 "game_start {\"count\":3}"));
    // From 23 December to 1 February: 8 days to the end of December, 31 of January and 1 more make
    // 40.
    scene.Restart(year{2027} / February / 1);
    EXPECT_THAT(scene.outbox.Take(), ElementsAre("set days_in_game=40", "set session_count=4", "set current_soft=0",
                                                 "game_start {\"count\":4}"));
    EXPECT_EQ(scene.Stored("RegDay"), "12/23/26 00:00:00") << "written once";
}

// A culture with the two texts it gives the same day: the one kept in the store and the one sent
// as reg_day.
struct CultureCase {
    const char* culture;
    const char* regDay;   // "RegDay" of 23 December 2026
    const char* regDayProperty;
};

class EventAnalyticsCultureTest : public testing::TestWithParam<CultureCase> {};

// A culture the machine does not have is skipped rather than failed, as the locales installed
// differ between systems.
TEST_P(EventAnalyticsCultureTest, TheDayIsWrittenAndReadInTheDevicesCulture) {
    const auto culture = Culture::Named(GetParam().culture);
    if (!culture) GTEST_SKIP() << GetParam().culture << " is not installed";
    AnalyticsScene scene;
    scene.culture = *culture;
    scene.Start(kFirstDay);
    EXPECT_EQ(scene.Stored("RegDay"), GetParam().regDay);
    EXPECT_EQ(scene.outbox.Take().front(), std::string("set once reg_day=\"") + GetParam().regDayProperty + "\"");

    // The 10 days prove that the text was read back in its own culture. Had it not been
    // understood, the day would have been rewritten as 2 January and the row would say 0.
    scene.Restart(year{2027} / January / 2);
    EXPECT_EQ(scene.outbox.Take().front(), "set days_in_game=10");
}

INSTANTIATE_TEST_SUITE_P(Cultures, EventAnalyticsCultureTest,
                         testing::Values(CultureCase{"C", "12/23/26 00:00:00", "23/12/26"},
                                         CultureCase{"en_US.UTF-8", "12/23/2026 12:00:00 AM", "23/12/26"},
                                         CultureCase{"de_DE.UTF-8", "23.12.2026 00:00:00", "23.12.26"}),
                         [](const auto& info) {
                             std::string name = info.param.culture;
                             // GoogleTest takes only letters, digits and underscores in the names
                             // of parameterised tests, so "en_US.UTF-8" becomes "en_US_UTF_8". The
                             // cast is needed because isalnum is undefined for a negative char.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A day written in one culture and read in another, or a damaged text: the day starts again today.
TEST(EventAnalyticsStart, ARegistrationDayThatDoesNotReadIsRewrittenAsTodayAndSaidOnce) {
    for (const char* stored : {"23.12.2026 00:00:00", "", "not a date"}) {
        SCOPED_TRACE(stored);
        AnalyticsScene scene;
        // The first text is a day as de_DE writes it, while the scene runs in "C", so a valid date
        // of another culture is treated like a damaged one.
        Engine::Preferences().SetString("RegDay", stored);
        // Seven earlier starts show that losing the day does not reset the count: this start must
        // still be number 8.
        Engine::Preferences().SetInt("SessionCount", 7);

        testing::internal::CaptureStderr();
        scene.Start(year{2027} / March / 1);
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(CountLinesWith(err, "registration day"), 1) << err;
        EXPECT_EQ(CountLinesWith(err, "saved \"RegDay\" "), 1) << err;
        EXPECT_THAT(scene.outbox.Take(), ElementsAre("set days_in_game=0", "set session_count=8", "set current_soft=0",
                                                     "game_start {\"count\":8}"))
            << "no reg_day: this is not the first start";
        EXPECT_EQ(scene.Stored("RegDay"), "03/01/27 00:00:00");

        // The rewritten day now reads, so the next start is silent and counts from 1 March, giving
        // 1 day.
        testing::internal::CaptureStderr();
        scene.Restart(year{2027} / March / 2);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(HasSubstr("registration day")));
        EXPECT_EQ(scene.outbox.Take().front(), "set days_in_game=1");
    }
}

// A count the game never writes (damaged, or edited by hand) must neither wrap nor go on below zero.
TEST(EventAnalyticsStart, AStoredStartCountOutOfRangeStaysAtTheTopOrStartsAgain) {
    struct Case {
        int stored;
        int counted;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // INT_MAX has no room for one more and stays, INT_MAX - 1 reaches it by the usual step, and a
    // negative count gives 1 whether it is -5 or INT_MIN.
    for (const Case& c : {Case{kMax, kMax}, Case{kMax - 1, kMax}, Case{-5, 1}, Case{std::numeric_limits<int>::min(), 1}}) {
        SCOPED_TRACE(c.stored);
        AnalyticsScene scene;
        // A day that reads keeps the registration path quiet, so that only the count is out of
        // order here.
        Engine::Preferences().SetString("RegDay", "12/23/26 00:00:00");
        Engine::Preferences().SetInt("SessionCount", c.stored);
        scene.Start(kFirstDay);
        EXPECT_EQ(Engine::Preferences().GetInt("SessionCount"), c.counted);
        EXPECT_THAT(scene.outbox.Take(), testing::Contains("game_start {\"count\":" + std::to_string(c.counted) + "}"));
    }
}

// The game writes counts of 1 and more only. Anything else is said in one line naming the key, and this
// start counts as the first (its count, a change of the value in play, is saved).
TEST(EventAnalyticsStart, AStartCountTheGameNeverWritesIsSaidOnceAndThisStartCountsAsTheFirst) {
    // The variant lets one list hold both kinds of damage: a text where a number belongs, and
    // numbers below 1.
    for (const std::variant<int, std::string>& stored : {std::variant<int, std::string>{std::string("many")},
                                                         std::variant<int, std::string>{0},
                                                         std::variant<int, std::string>{-5}}) {
        AnalyticsScene scene;
        Engine::Preferences().SetString("RegDay", "12/23/26 00:00:00");
        // get_if gives null when the variant holds the text, which picks the setter matching the
        // stored type.
        if (const int* count = std::get_if<int>(&stored))
            Engine::Preferences().SetInt("SessionCount", *count);
        else
            Engine::Preferences().SetString("SessionCount", std::get<std::string>(stored));

        testing::internal::CaptureStderr();
        scene.Start(kFirstDay);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountLinesWith(err, "saved \"SessionCount\" is damaged: "), 1) << err;
        EXPECT_THAT(err, HasSubstr("; this start counts as the first\n"));
        // The damaged value is replaced by 1 in this very start, so the notice must not speak of
        // it as staying.
        EXPECT_THAT(err, testing::Not(HasSubstr("stays")));
        EXPECT_EQ(Engine::Preferences().GetInt("SessionCount"), 1);
        EXPECT_THAT(scene.outbox.Take(), testing::Contains("game_start {\"count\":1}"));

        // The 1 saved above is an ordinary count again: the second start reads it without a notice
        // and becomes number 2.
        testing::internal::CaptureStderr();
        scene.Restart(kFirstDay);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(HasSubstr("SessionCount")));
        EXPECT_THAT(scene.outbox.Take(), testing::Contains("game_start {\"count\":2}"));
    }
}

// The holder starts with 40 and gets 260, so the rows carry 300. AddMoney queues no row by itself,
// and OnSoftSpent only reports a purchase: its 120 is not taken off, so the next event still goes
// out with 300.
TEST(EventAnalyticsEvents, EveryEventIsPrecededByTheBalanceOfThatMoment) {
    AnalyticsScene scene;
    StoreBalance(40);
    scene.Start(kFirstDay);
    scene.outbox.Take();

    scene.holder->AddMoney(260);
    scene.analytics->OnSoftSpent("Upgrade", "BirthSpeed", 120);
    scene.analytics->LogTime(15);
    EXPECT_THAT(scene.outbox.Take(),
                ElementsAre("set current_soft=300",
                            "soft_spent {\"type\":\"Upgrade\",\"name\":\"BirthSpeed\",\"amount\":120}",
                            "set current_soft=300", "play_time {\"elapsed_minutes\":15}"));
}

// The client belongs to the scene and outlives each world, so the second run hands the same one to
// a new EventAnalytics. The outbox is not emptied between the runs, which is why the check looks
// for the second game_start among the rows of both.
TEST(EventAnalyticsStart, AReloadedSceneInitialisesTheSameClientAgainHarmlessly) {
    AnalyticsScene scene;
    scene.Start(kFirstDay);
    scene.Restart(kFirstDay);
    EXPECT_TRUE(scene.client.IsInitialized());
    EXPECT_EQ(scene.client.GetStats().droppedOverflow, 0u);
    EXPECT_THAT(scene.outbox.Take(), testing::Contains("game_start {\"count\":2}"));
}

}  // namespace
}  // namespace AnalyticsTesting
