#pragma once
// The parts of a collector's answer the sender reads itself (libcurl reads the status line): the value of
// a Retry-After header line and the refused events a 400 names in its body. Pure functions of the text,
// so that any answer a server can send is safe to read.
#include <cstddef>
#include <optional>
#include <set>
#include <string_view>

namespace Engine::Analytics {

// The value of `line` when it is a Retry-After header ("Retry-After: 120\r\n", the name in any case),
// without the line's end; nothing for any other line.
std::optional<std::string_view> RetryAfterValue(std::string_view line);

// The indices into a batch of `batchSize` events that a 400 answer's body names as refused
// (docs/analytics.md), valid ones only; none when the body is not that JSON.
std::set<std::size_t> RefusedIndices(std::string_view answer, std::size_t batchSize);

}  // namespace Engine::Analytics
