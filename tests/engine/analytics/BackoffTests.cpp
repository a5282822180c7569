/*
 * Checks how long the client waits before trying again. Next draws a delay under a ceiling that
 * doubles with each call, Reset returns to the first ceiling, and a wait passed to Next can
 * lengthen the delay. ParseRetryAfter turns header text into such a wait.
 */
#include "engine/analytics/Backoff.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace Engine::Analytics {
namespace {

using namespace std::chrono_literals;
using ms = std::chrono::milliseconds;

TEST(AnalyticsBackoffTest, DelaysDoubleWithJitterUpToTheMaximumAndStartOverAfterASuccess) {
    Backoff backoff(100ms, 1000ms, 42);
    // 800 doubled would be 1600, so the maximum of 1000 takes over. Jitter stays in the upper
    // half: the third delay lies between 200 and 400 ms.
    const ms ceilings[] = {100ms, 200ms, 400ms, 800ms, 1000ms, 1000ms};
    for (int round = 0; round < 2; ++round) {
        for (ms ceiling : ceilings) {
            const ms delay = backoff.Next();
            EXPECT_GE(delay, ceiling / 2);
            EXPECT_LE(delay, ceiling);
        }
        backoff.Reset();
    }
    // Many failures do not overflow.
    for (int i = 0; i < 100; ++i) EXPECT_LE(backoff.Next(), 1000ms);
}

TEST(AnalyticsBackoffTest, RetryAfterIsALowerBoundUpToItsCap) {
    Backoff backoff(100ms, 1000ms, 7);
    // The requested wait may exceed the back-off's own maximum of 1000 ms; only the cap in the
    // second argument limits it.
    EXPECT_EQ(backoff.Next(5000ms), 5000ms);
    EXPECT_EQ(backoff.Next(10h, 1h), ms(1h));
    // This is the third call, so the ceiling is 400 ms: calls decided by a requested wait count as
    // well.
    EXPECT_LE(backoff.Next(1ms), 400ms);  // a short one does not shorten the back-off
}

TEST(AnalyticsBackoffTest, RetryAfterIsReadAsSecondsOrAnHttpDate) {
    const ms kLongestWait = std::chrono::seconds(INT32_MAX);
    const auto now = std::chrono::system_clock::from_time_t(1'700'000'000);  // Tue, 14 Nov 2023 22:13:20 GMT
    struct Case {
        const char* text;
        std::optional<ms> wait;
    };
    const Case cases[] = {
        {"120", 120s},
        {" 3 ", 3s},
        {"0", 0ms},
        {"Tue, 14 Nov 2023 22:13:30 GMT", 10s},
        {"Tue, 14 Nov 2023 22:00:00 GMT", 0ms},  // in the past: no wait
        // Beyond what the clock counts in nanoseconds: the longest wait, read without overflowing.
        {"Fri, 31 Dec 9999 23:59:59 GMT", kLongestWait},
        {"Sun, 06 Nov 2400 08:49:37 GMT", kLongestWait},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0ms},
        {"99999999999", kLongestWait},
        {"-5", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    // An empty result means unreadable text, which differs from 0, a valid request not to wait.
    for (const Case& c : cases) EXPECT_EQ(ParseRetryAfter(c.text, now), c.wait) << '"' << c.text << '"';
}

}  // namespace
}  // namespace Engine::Analytics
