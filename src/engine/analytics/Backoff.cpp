#include "engine/analytics/Backoff.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

namespace Engine::Analytics {
namespace {

// The longest wait a Retry-After is read as, in seconds (about 68 years): beyond any cap a caller sets.
constexpr std::int64_t kLongestWait = INT32_MAX;
constexpr std::chrono::milliseconds kLongestWaitMs{kLongestWait * 1000};

}  // namespace

Backoff::Backoff(Duration base, Duration maximum, std::uint64_t seed)
    : _base(std::max(base, Duration(1))), _maximum(std::max(maximum, _base)), _random(seed) {}

Backoff::Duration Backoff::Next(std::optional<Duration> retryAfter, Duration retryAfterCap) {
    // Doubling stops mattering once the maximum is reached; the cap on the exponent keeps it from overflowing.
    const int exponent = std::min(_failures, 30);
    const auto doubled = _base.count() * (std::int64_t(1) << exponent);
    const std::int64_t ceiling = std::min<std::int64_t>(doubled, _maximum.count());
    ++_failures;
    std::uniform_int_distribution<std::int64_t> jitter(ceiling / 2, ceiling);
    Duration delay(jitter(_random));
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
    const time_t date = curl_getdate(text.c_str(), nullptr);
    if (date == -1) return std::nullopt;
    // The clock counts finer than seconds in 64 bits, so a date centuries away would overflow it:
    // compare in whole seconds first and convert only a wait within the longest one.
    const std::int64_t nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    const auto dateSeconds = static_cast<std::int64_t>(date);
    if (dateSeconds < nowSeconds) return std::chrono::milliseconds(0);
    if (dateSeconds > nowSeconds + kLongestWait) return kLongestWaitMs;
    const auto wait = std::chrono::system_clock::from_time_t(date) - now;
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(wait), std::chrono::milliseconds(0));
}

}  // namespace Engine::Analytics
