// Any bytes as a collector's answer after its status line: header lines up to an empty one, then the
// body. A Retry-After value reads as a wait from 0 to 2^31 - 1 seconds or as none; the refused events a
// body names are indices into the batch only. The first byte is the batch's size.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include "engine/analytics/Backoff.h"
#include "engine/analytics/CollectorAnswer.h"
#include "FuzzCheck.h"

using namespace Engine::Analytics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t batchSize = data[0];
    std::string_view answer(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A fixed moment, so that a finding replays: 2026-12-23 00:00:00 UTC.
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1797984000));

    while (!answer.empty()) {
        const std::size_t end = answer.find('\n');
        const std::string_view line = answer.substr(0, end == std::string_view::npos ? answer.size() : end + 1);
        answer.remove_prefix(line.size());
        if (line == "\r\n" || line == "\n") break;
        const std::optional<std::string_view> value = RetryAfterValue(line);
        if (!value) continue;
        FUZZ_CHECK(!value->ends_with('\n') && !value->ends_with('\r'));
        const std::optional<std::chrono::milliseconds> wait = ParseRetryAfter(*value, now);
        if (wait) FUZZ_CHECK(*wait >= std::chrono::milliseconds(0) && *wait <= std::chrono::seconds(2147483647));
        // The parse is a function of the text and the moment alone.
        FUZZ_CHECK(ParseRetryAfter(*value, now) == wait);
    }
    for (const std::size_t index : RefusedIndices(answer, batchSize)) FUZZ_CHECK(index < batchSize);
    return 0;
}
