#include "engine/analytics/Backoff.h"

#ifndef __EMSCRIPTEN__
#include "engine/analytics/HttpPoster.h"
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

namespace Engine::Analytics {
namespace {

// The longest wait a Retry-After is read as, in seconds (about 68 years): beyond any cap a caller sets.
constexpr std::int64_t kLongestWait = INT32_MAX;
constexpr std::chrono::milliseconds kLongestWaitMs{kLongestWait * 1000};

#ifndef __EMSCRIPTEN__
// curl reads every date format HTTP has had.
std::optional<std::int64_t> HttpDateSeconds(const std::string& text) {
    const time_t date = CurlGetDate(text.c_str());
    if (date == -1) return std::nullopt;
    return static_cast<std::int64_t>(date);
}
#else
// The browser build has no curl: the one date format servers send today (IMF-fixdate,
// "Sun, 06 Nov 1994 08:49:37 GMT"), counted in 64 bits whatever the width of time_t.
std::optional<std::int64_t> HttpDateSeconds(const std::string& text) {
    static constexpr std::array<const char*, 7> kDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() != 29 || text.compare(3, 2, ", ") != 0 || text.compare(25, 4, " GMT") != 0) return std::nullopt;
    if (std::find_if(kDays.begin(), kDays.end(), [&](const char* d) { return text.compare(0, 3, d) == 0; }) ==
        kDays.end())
        return std::nullopt;
    const auto month =
        std::find_if(kMonths.begin(), kMonths.end(), [&](const char* m) { return text.compare(8, 3, m) == 0; });
    if (month == kMonths.end()) return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
        if (error != std::errc() || end != text.data() + at + length) return std::nullopt;
        return value;
    };
    const auto day = number(5, 2), year = number(12, 4), hour = number(17, 2), minute = number(20, 2),
               second = number(23, 2);
    if (!day || !year || !hour || !minute || !second || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    // Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
    const std::int64_t m = (month - kMonths.begin()) + 1;
    const std::int64_t y = *year - (m <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + *day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + *hour * 3600 + *minute * 60 + *second;
}
#endif

}  // namespace

// _base is declared before _maximum, so it is already raised to at least 1 ms when _maximum is
// compared with it.
Backoff::Backoff(Duration base, Duration maximum, std::uint64_t seed)
    : _base(std::max(base, Duration(1))), _maximum(std::max(maximum, _base)), _random(seed) {}

Backoff::Duration Backoff::Next(std::optional<Duration> retryAfter, Duration retryAfterCap) {
    // Doubling stops mattering once the maximum is reached; the cap on the exponent keeps it from overflowing.
    const int exponent = std::min(_failures, 30);
    const auto doubled = _base.count() * (std::int64_t(1) << exponent);
    // With base 1000 and maximum 300000, _failures 2 gives a ceiling of 4000 and a delay of 2000
    // to 4000; _failures 9 doubles to 512000, which is cut to 300000.
    const std::int64_t ceiling = std::min<std::int64_t>(doubled, _maximum.count());
    ++_failures;
    std::uniform_int_distribution<std::int64_t> jitter(ceiling / 2, ceiling);
    Duration delay(jitter(_random));
    // The server's wait may exceed _maximum; only retryAfterCap limits it.
    if (retryAfter) delay = std::max(delay, std::min(*retryAfter, retryAfterCap));
    return delay;
}

std::optional<std::chrono::milliseconds> ParseRetryAfter(std::string_view value,
                                                         std::chrono::system_clock::time_point now) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (error == std::errc() && end == value.data() + value.size())
        return seconds < 0 ? std::nullopt : std::optional(std::chrono::milliseconds(std::min<std::int64_t>(seconds, kLongestWait) * 1000));
    if (error == std::errc::result_out_of_range) return kLongestWaitMs;
    const std::string text(value);
    const std::optional<std::int64_t> date = HttpDateSeconds(text);
    if (!date) return std::nullopt;
    // The clock counts finer than seconds in 64 bits, so a date centuries away would overflow it:
    // compare in whole seconds first and convert only a wait within the longest one.
    const std::int64_t nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    const std::int64_t dateSeconds = *date;
    if (dateSeconds < nowSeconds) return std::chrono::milliseconds(0);
    if (dateSeconds > nowSeconds + kLongestWait) return kLongestWaitMs;
    const auto wait = std::chrono::seconds(dateSeconds) - now.time_since_epoch();
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(wait), std::chrono::milliseconds(0));
}

}  // namespace Engine::Analytics
