/*
 * Converts tick durations to and from text shaped like [-][days.]hh:mm:ss[.fffffff]. Both
 * directions work on an unsigned magnitude and apply the sign separately, which lets the most
 * negative count survive a round trip. The parser checks the shape from left to right, then the
 * ranges, and finally whether the total fits, so a bad text yields nullopt and no partial value.
 */
#include "analytics/DurationText.h"

#include <cstdio>
#include <limits>

namespace Cradlewick::Analytics {
namespace {

// The seven fraction digits written and read below fit only a tick of 1/10,000,000 second; another
// period would need another digit count.
constexpr std::int64_t kTicksPerSecond = Ticks::period::den;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1..maxDigits digits at `at`; false when there are none or more than maxDigits.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t maxDigits, std::int64_t& value) {
    const std::size_t begin = at;
    value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        // Stops before taking a digit too many. Callers pass at most 8, so value cannot overflow.
        if (at - begin == maxDigits) return false;
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    return at > begin;
}

// The cap refuses longer runs and the length check shorter ones: with two digits, "5" and "005"
// both fail.
bool ReadExactly(std::string_view text, std::size_t& at, std::size_t digits, std::int64_t& value) {
    const std::size_t begin = at;
    return ReadNumber(text, at, digits, value) && at - begin == digits;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Days and fraction appear only when nonzero: 90,061 seconds give "1.01:01:01", and zero gives
// "00:00:00".
std::string FormatDuration(Ticks duration) {
    std::int64_t ticks = duration.count();
    const bool negative = ticks < 0;
    // The most negative count has no positive twin; its magnitude still fits unsigned.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const std::uint64_t days = magnitude / kTicksPerDay;
    magnitude %= kTicksPerDay;
    const unsigned hours = static_cast<unsigned>(magnitude / kTicksPerHour);
    magnitude %= kTicksPerHour;
    const unsigned minutes = static_cast<unsigned>(magnitude / kTicksPerMinute);
    magnitude %= kTicksPerMinute;
    const unsigned seconds = static_cast<unsigned>(magnitude / kTicksPerSecond);
    const unsigned fraction = static_cast<unsigned>(magnitude % kTicksPerSecond);

    char buffer[64];
    int length = 0;
    if (negative) buffer[length++] = '-';
    if (days > 0) length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.", static_cast<unsigned long long>(days));
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02u:%02u:%02u", hours, minutes, seconds);
    if (fraction > 0) length += std::snprintf(buffer + length, sizeof buffer - length, ".%07u", fraction);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<Ticks> ParseDuration(std::string_view text) {
    text = Trim(text);
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;

    // The first number is the days when a point follows it, else the hours.
    std::int64_t first = 0;
    // Also refuses an empty text, a lone minus and a blank after the minus. Eight digits leave
    // room for the 10,675,199 whole days a 64-bit count can hold.
    if (!ReadNumber(text, at, 8, first)) return std::nullopt;
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    bool daysGiven = false;
    if (at < text.size() && text[at] == '.') {
        daysGiven = true;
        days = first;
        ++at;
        if (!ReadNumber(text, at, 2, hours)) return std::nullopt;
    } else {
        hours = first;
    }
    if (at >= text.size() || text[at] != ':') return std::nullopt;
    ++at;
    if (!ReadExactly(text, at, 2, minutes)) return std::nullopt;
    if (at >= text.size() || text[at] != ':') return std::nullopt;
    ++at;
    if (!ReadExactly(text, at, 2, seconds)) return std::nullopt;
    bool fractionGiven = false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t begin = at;
        if (!ReadNumber(text, at, 7, fraction)) return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5 and becomes 5,000,000.
        for (std::size_t digits = at - begin; digits < 7; ++digits) fraction *= 10;
        fractionGiven = true;
    }
    if (at != text.size()) return std::nullopt;

    // Must run before the range check, which would refuse the large first number. "30:05:07"
    // becomes 30 days, 5 hours and 7 minutes, while "24:30:00" still fails, as 30 lands in the
    // hours. With explicit days or a fraction nothing shifts, and hours above 23 are refused.
    if (!daysGiven && !fractionGiven && hours > 23) {
        // "24:00:00": days, hours and minutes.
        days = hours;
        hours = minutes;
        minutes = seconds;
        seconds = 0;
    }
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;

    // Every count the formatter writes reads back, the most negative one too (its magnitude is one more).
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    // The range check keeps this below one day, so limit - rest cannot wrap. Dividing that by the
    // day length tests the days without a multiplication that might overflow.
    const auto rest = static_cast<std::uint64_t>(hours * kTicksPerHour + minutes * kTicksPerMinute +
                                                 seconds * kTicksPerSecond + fraction);
    const auto perDay = static_cast<std::uint64_t>(kTicksPerDay);
    if (static_cast<std::uint64_t>(days) > (limit - rest) / perDay) return std::nullopt;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(days) * perDay + rest;
    return Ticks(static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude));
}

// Keeps the fraction, so 90 seconds give 1.5.
double TotalMinutes(Ticks duration) {
    return static_cast<double>(duration.count()) / static_cast<double>(kTicksPerMinute);
}

}  // namespace Cradlewick::Analytics
