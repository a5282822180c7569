/*
 * Checks the two readers of a collector's reply: one takes the Retry-After text from a single
 * header line, the other takes the refused event indices from the body. Malformed input gives an
 * empty result, not an error.
 */
#include "engine/analytics/CollectorAnswer.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

namespace Engine::Analytics {
namespace {

TEST(CollectorAnswer, FindsTheRetryAfterValueOfAHeaderLineOnly) {
    const struct {
        std::string_view line;
        std::optional<std::string_view> value;
    } cases[] = {
        {"Retry-After: 120\r\n", " 120"},
        {"retry-after:5\n", "5"},
        {"RETRY-AFTER: Wed, 23 Dec 2026 00:01:00 GMT\r\n", " Wed, 23 Dec 2026 00:01:00 GMT"},
        {"Retry-After:\r\n", ""},
        {"Retry-After:", std::nullopt},  // the name alone, no value at all
        {"Retry-Afte: 5\r\n", std::nullopt},
        {"X-Retry-After: 5\r\n", std::nullopt},
        {"Content-Length: 5\r\n", std::nullopt},
        {"", std::nullopt},
    };
    // The name matches in any letter case. The value loses its line ending but keeps its leading
    // space.
    for (const auto& c : cases) EXPECT_EQ(RetryAfterValue(c.line), c.value) << c.line;
}

TEST(CollectorAnswer, RefusedEventsAreIndicesIntoTheBatchOnly) {
    const struct {
        std::string_view body;
        std::set<std::size_t> indices;
    } cases[] = {
        {R"({"refused_events":[0,2,2,4]})", {0, 2, 4}},
        {R"({"refused_events":[5,-1,1.5,"1",3]})", {3}},  // past the batch, negative, not whole, not a number
        {R"({"refused_events":3})", {}},
        {R"([0,1])", {}},
        {R"({"refused_events":[0,1])", {}},  // not JSON
        {"", {}},
    };
    // The batch size is 5, so 0 to 4 are valid and 5 is dropped. Bad entries are skipped one by
    // one, and repeats merge in the set.
    for (const auto& c : cases) EXPECT_EQ(RefusedIndices(c.body, 5), c.indices) << c.body;
}

}  // namespace
}  // namespace Engine::Analytics
