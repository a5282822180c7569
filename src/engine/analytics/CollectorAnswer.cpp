/*
 * Picks the retry delay and the refused events out of raw answer text, giving nothing or an empty
 * set for what it does not recognise.
 */
#include "engine/analytics/CollectorAnswer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace Engine::Analytics {

std::optional<std::string_view> RetryAfterValue(std::string_view line) {
    constexpr std::string_view Name = "retry-after:";
    // The size test keeps std::equal inside the line; only the line's characters are lowered, so
    // Name must stay lowercase.
    if (line.size() <= Name.size() ||
        !std::equal(Name.begin(), Name.end(), line.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
        return std::nullopt;
    // Leading blanks stay: "Retry-After: 120\r\n" gives " 120".
    std::string_view value = line.substr(Name.size());
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.remove_suffix(1);
    return value;
}

std::set<std::size_t> RefusedIndices(std::string_view answer, std::size_t batchSize) {
    using ordered_json = nlohmann::ordered_json;
    std::set<std::size_t> indices;
    // Malformed text becomes a discarded value, which fails the object test below.
    const ordered_json parsed = ordered_json::parse(answer, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return indices;
    const auto found = parsed.find("refused_events");
    if (found == parsed.end() || !found->is_array()) return indices;
    for (const ordered_json& index : *found) {
        // With batchSize 3, [0, 2, 2, 3, -1] gives {0, 2}.
        if (index.is_number_unsigned() && index.get<std::uint64_t>() < batchSize)
            indices.insert(index.get<std::size_t>());
    }
    return indices;
}

}  // namespace Engine::Analytics
