/*
 * Checks how dates are written and read per culture: the general date there and back, the
 * day-month-year text, refused texts and whole-day counts. The parameterised tests run once for
 * each culture in the table and skip those the machine lacks, so a passing run may not have
 * covered every row. The single tests use the C culture, the device's own, or a German and US pair
 * with its own skip.
 */
#include "analytics/DateText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace Cradlewick::Analytics {
namespace {

using namespace std::chrono;

// A day above 12 cannot pass for a month, so swapping day and month gives a wrong or refused text.
constexpr year_month_day kDay{year{2026}, December, day{23}};

Culture Require(const std::string& name) {
    auto culture = Culture::Named(name);
    if (!culture) throw std::runtime_error(name + " not installed");
    return *culture;
}

struct CultureCase {
    const char* culture;
    const char* general;  // midnight of kDay
    const char* dayMonthYear;
};

class DateTextTest : public testing::TestWithParam<CultureCase> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so Require does not throw there for a
        // culture that is not installed.
        if (!Culture::Named(GetParam().culture)) GTEST_SKIP() << GetParam().culture << " is not installed";
    }
};

TEST_P(DateTextTest, WritesTheCulturesGeneralDateAndReadsItBack) {
    const Culture culture = Require(GetParam().culture);
    const LocalDateTime midnight{kDay};
    EXPECT_EQ(FormatGeneralDate(midnight, culture), GetParam().general);
    EXPECT_EQ(ParseGeneralDate(GetParam().general, culture), midnight);
    EXPECT_EQ(FormatDayMonthYear(kDay, culture), GetParam().dayMonthYear);
}

// The values take in a leap day, one-digit fields and the last second of a day. 13:05:09 also
// needs its PM mark in a 12-hour culture, or it would read back as 01:05:09.
TEST_P(DateTextTest, ReadsAnyDayItWrites) {
    const Culture culture = Require(GetParam().culture);
    for (const LocalDateTime value :
         {LocalDateTime{year{2024} / February / 29}, LocalDateTime{year{2000} / January / 1, 13h + 5min + 9s},
          LocalDateTime{year{2031} / October / 7, 23h + 59min + 59s}})
        EXPECT_EQ(ParseGeneralDate(FormatGeneralDate(value, culture), culture), value)
            << FormatGeneralDate(value, culture);
}

INSTANTIATE_TEST_SUITE_P(Cultures, DateTextTest,
                         testing::Values(CultureCase{"C", "12/23/26 00:00:00", "23/12/26"},
                                         CultureCase{"en_US.UTF-8", "12/23/2026 12:00:00 AM", "23/12/26"},
                                         CultureCase{"en_GB.UTF-8", "23/12/26 00:00:00", "23/12/26"},
                                         CultureCase{"de_DE.UTF-8", "23.12.2026 00:00:00", "23.12.26"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // en_US.UTF-8 becomes en_US_UTF_8.
                             std::string name = info.param.culture;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(DateTextParse, RefusesTextsThatAreNoDateOfTheCulture) {
    const Culture c = Require("C");
    // A matching shape is not enough: month 13, 30 February and hour 25 are refused, as are a date
    // without its time and text left over after a full date.
    for (const char* text : {"", "yesterday", "12/23/26", "13/01/26 00:00:00", "02/30/26 00:00:00",
                             "12/23/26 00:00:00 trailing", "12/23/26 25:00:00"})
        EXPECT_FALSE(ParseGeneralDate(text, c).has_value()) << '"' << text << '"';
}

TEST(DateTextParse, ATextOfADayFirstCultureDoesNotReadInAMonthFirstOne) {
    const auto german = Culture::Named("de_DE.UTF-8");
    const auto us = Culture::Named("en_US.UTF-8");
    if (!german || !us) GTEST_SKIP() << "de_DE.UTF-8 or en_US.UTF-8 is not installed";
    EXPECT_FALSE(ParseGeneralDate(FormatGeneralDate({kDay}, *german), *us).has_value());
    EXPECT_FALSE(ParseGeneralDate(FormatGeneralDate({kDay}, *us), *german).has_value());
}

// Only full 24-hour spans count, so crossing midnight is not yet a day; an earlier second date
// gives a negative count.
TEST(DateTextDays, CountsWholeDaysTruncatedTowardsZero) {
    const LocalDateTime reg{kDay};
    EXPECT_EQ(WholeDaysBetween(reg, reg), 0);
    EXPECT_EQ(WholeDaysBetween(reg, {year{2026} / December / 24}), 1);
    EXPECT_EQ(WholeDaysBetween(reg, {year{2027} / January / 23}), 31);
    EXPECT_EQ(WholeDaysBetween({kDay, 10h}, {year{2026} / December / 24}), 0);  // 14 hours
    EXPECT_EQ(WholeDaysBetween(reg, {year{2026} / December / 21}), -2);
}

// The device culture differs between machines, so only the round trip is checked, not a fixed
// text.
TEST(DateTextCulture, TheDeviceCultureIsAlwaysThere) {
    const Culture device = Culture::Device();
    const LocalDateTime value{kDay};
    EXPECT_EQ(ParseGeneralDate(FormatGeneralDate(value, device), device), value);
    EXPECT_FALSE(Culture::Named("xx_NOWHERE.UTF-8").has_value());
}

}  // namespace
}  // namespace Cradlewick::Analytics
