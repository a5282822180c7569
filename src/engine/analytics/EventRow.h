#pragma once
// One queued event as it is kept in the outbox: a JSON object, complete but for the device id, which the
// sender adds (docs/analytics.md has the wire format).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Analytics {

// The name the user-property updates travel under.
inline constexpr std::string_view IdentifyEventType = "$identify";

std::int64_t EpochMilliseconds();

// {"event_type":..., "time":..., "insert_id":..., "event_properties":{...}}
nlohmann::ordered_json EventRow(std::string_view type, const nlohmann::ordered_json& properties, std::int64_t time,
                                std::string_view insertId);
// {"event_type":"$identify", "time":..., "insert_id":..., "user_properties":{"$set" or "$setOnce": {name: value}}}
nlohmann::ordered_json IdentifyRow(std::string_view operation, std::string_view name,
                                   const nlohmann::ordered_json& value, std::int64_t time, std::string_view insertId);
// The row as the outbox keeps it. A text that is not UTF-8 does not throw: its bad bytes become U+FFFD.
std::string DumpRow(const nlohmann::ordered_json& row);

}  // namespace Engine::Analytics
