#pragma once
// How long the sender waits before trying again: exponential back-off with jitter, so that many clients
// that lost the server together do not return together.
//
// The n-th delay in a row (n from 0) is drawn uniformly from [d/2, d] with d = min(maximum, base * 2^n).
// A server's Retry-After is honoured as a lower bound. Not thread-safe: the sender's thread owns it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace Engine::Analytics {

class Backoff {
public:
    using Duration = std::chrono::milliseconds;

    Backoff(Duration base, Duration maximum, std::uint64_t seed);

    // The delay before the next attempt, at least `retryAfter` (when given; capped at the maximum wait
    // we are prepared to honour, `retryAfterCap`).
    Duration Next(std::optional<Duration> retryAfter = std::nullopt, Duration retryAfterCap = std::chrono::hours(1));
    // After a success: the next failure starts from the base again.
    void Reset() { _failures = 0; }
    int Failures() const { return _failures; }

private:
    Duration _base, _maximum;
    int _failures = 0;
    std::mt19937_64 _random;
};

// The wait a Retry-After header asks for: delta-seconds ("120") or an HTTP date, measured from `now`;
// nothing when the text is neither. A date in the past asks for no wait; a wait beyond 2^31 - 1
// seconds (about 68 years) reads as that long, however far away the date is.
std::optional<std::chrono::milliseconds> ParseRetryAfter(std::string_view value,
                                                         std::chrono::system_clock::time_point now);

}  // namespace Engine::Analytics
