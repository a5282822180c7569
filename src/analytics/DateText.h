#pragma once
// Texts of calendar dates in a culture's conventions.
//
// The general date-and-time text is the culture's short date, a space and its long time: for 23 December
// 2026 at midnight "12/23/2026 12:00:00 AM" in US English, "23/12/26 00:00:00" in British English,
// "23.12.2026 00:00:00" in German, "12/23/26 00:00:00" in "C". It is read back with the same culture;
// a text written in another culture may not read, or read as another day.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/Culture.h"

namespace Cradlewick::Analytics {

// A local date and a time of day on it, without a time zone (as the device's calendar shows it).
struct LocalDateTime {
    std::chrono::year_month_day date;
    std::chrono::seconds timeOfDay{0};  // [0, 24 h)

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Today's date on the device's calendar (the local time zone).
std::chrono::year_month_day LocalToday();

// `value.date` must be a valid date (ok()).
std::string FormatGeneralDate(const LocalDateTime& value, const Culture& culture);
// nullopt when `text` (surrounding blanks aside) is not a whole general date-and-time text of `culture`
// naming a valid date.
std::optional<LocalDateTime> ParseGeneralDate(std::string_view text, const Culture& culture);

// The separator between day, month and year of the culture's short date ("/", ".", "-").
std::string DateSeparator(const Culture& culture);
// "dd/MM/yy": two-digit day, month and year, joined by the culture's date separator ("23/12/26",
// "23.12.26").
std::string FormatDayMonthYear(std::chrono::year_month_day date, const Culture& culture);

// Whole days from `from` to `to`, truncated towards zero (negative when `from` is later).
int WholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to);

}  // namespace Cradlewick::Analytics
