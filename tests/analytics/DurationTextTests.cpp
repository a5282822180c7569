/*
 * Checks the text form of a count of ticks, where one tick is 0.0000001 s and a day part stands
 * before a dot once 24 hours are reached. The table of pairs goes through both FormatDuration and
 * ParseDuration; the later tests take what only one direction meets, such as looser input, refused
 * input and the split into days.
 */
#include "analytics/DurationText.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Cradlewick::Analytics {
namespace {

using namespace std::chrono_literals;

struct DurationCase {
    const char* text;
    Ticks value;
};

class DurationTextTest : public testing::TestWithParam<DurationCase> {};

// The table holds the exact form written, not just one that reads: 1500ms must come out with seven
// digits of fraction, and 24h as "1.00:00:00".
TEST_P(DurationTextTest, WritesAndReadsTheSameText) {
    const DurationCase& c = GetParam();
    EXPECT_EQ(FormatDuration(c.value), c.text);
    EXPECT_EQ(ParseDuration(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTextTest,
    testing::Values(DurationCase{"00:00:00", Ticks(0)}, DurationCase{"00:09:59", 9min + 59s},
                    DurationCase{"01:02:03", 1h + 2min + 3s}, DurationCase{"23:59:59", 23h + 59min + 59s},
                    DurationCase{"1.00:00:00", 24h}, DurationCase{"12.03:04:05", 12 * 24h + 3h + 4min + 5s},
                    DurationCase{"00:00:01.5000000", 1500ms}, DurationCase{"00:00:00.0000001", Ticks(1)},
                    DurationCase{"-00:01:00", -1min},
                    // The extremes of the count: the largest number of days is one the check for
                    // overflow must still let through.
                    DurationCase{"10675199.02:48:05.4775807", Ticks::max()},
                    DurationCase{"-10675199.02:48:05.4775808", Ticks::min()},
                    DurationCase{"-10675199.02:12:17.9939327", Ticks(-9223372015379939327)}));

// These texts read but are not what FormatDuration would write for the same value, so they cannot
// join the two-way table.
TEST(DurationTextParse, ReadsTheOtherFormsOfTheGrammar) {
    EXPECT_EQ(ParseDuration("1:02:03"), Ticks(1h + 2min + 3s));  // one-digit hours
    EXPECT_EQ(ParseDuration("00:00:01.5"), Ticks(1500ms));       // short fraction
    EXPECT_EQ(ParseDuration("  00:10:00 \n"), Ticks(10min));
    // Three parts whose first is above 23 are days, hours and minutes, never 24 hours.
    EXPECT_EQ(ParseDuration("24:00:00"), Ticks(24 * 24h));
    // 30 is above 23, so the parts shift: 30 days, 1 hour and 2 minutes.
    EXPECT_EQ(ParseDuration("30:01:02"), Ticks(30 * 24h + 1h + 2min));
}

// The texts ending in 4775808 and, with a minus, 4775809 lie one tick beyond Ticks::max() and
// Ticks::min(), so the limits are exact on both sides.
TEST(DurationTextParse, RefusesWhatIsNoDuration) {
    for (const char* text : {"", "   ", "abc", "10", "00:10", "00:60:00", "00:00:60", "1.24:00:00", "00:0:00",
                             "00:00:0", "00:00:00.", "00:00:00.12345678", "00:00:00x", "1..00:00:00", "--00:00:00",
                             "99999999999999999.00:00:00", "24:00:00.5",
                             "10675199.02:48:05.4775808", "-10675199.02:48:05.4775809", "10675200.00:00:00"})
        EXPECT_FALSE(ParseDuration(text).has_value()) << '"' << text << '"';
}

TEST(DurationTextFormat, NeverWritesHoursAboveTwentyThree) {
    // 47:59:59 in hours, which has to be split into 1 day and 23:59:59.
    const Ticks justUnderTwoDays = 48h - 1s;
    EXPECT_EQ(FormatDuration(justUnderTwoDays), "1.23:59:59");
    EXPECT_EQ(ParseDuration(FormatDuration(justUnderTwoDays)), justUnderTwoDays);
}

TEST(DurationTextFormat, TotalMinutesAreFractional) {
    EXPECT_DOUBLE_EQ(TotalMinutes(14min + 30s), 14.5);
    EXPECT_DOUBLE_EQ(TotalMinutes(24h), 1440.0);
}

}  // namespace
}  // namespace Cradlewick::Analytics
