#pragma once
// The text of a duration as the play-time total is stored: "[-][d.]hh:mm:ss[.fffffff]".
//   "00:00:00", "00:09:59", "01:02:03", "1.00:00:00" (24 hours), "00:00:01.5000000"
// Whole days and a point appear once a day is reached; the fraction (seven digits, 100 ns) only when the
// duration is not whole seconds. Hours never exceed 23 in a written text.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Cradlewick::Analytics {

// 100-nanosecond ticks, the resolution of the text's fraction.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::string FormatDuration(Ticks duration);

// Reads the form above: days optional, hours of one or two digits, minutes and seconds of two, a fraction
// of one to seven digits. A text of three parts whose first is above 23 ("24:00:00") reads the way the
// platform's parser reads it, as days, hours and minutes (24 days). Anything else, surrounding blanks
// aside, is no duration: nullopt (also when the value would overflow).
std::optional<Ticks> ParseDuration(std::string_view text);

// Total minutes, fractional.
double TotalMinutes(Ticks duration);

}  // namespace Cradlewick::Analytics
