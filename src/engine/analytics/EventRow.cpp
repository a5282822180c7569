/*
 * Builds the JSON rows that the client queues. EventRow and IdentifyRow both start from Header and
 * add one object of their own, and DumpRow turns a finished row into text. Time and insert id are
 * passed in by the caller.
 */
#include "engine/analytics/EventRow.h"

#include <chrono>

namespace Engine::Analytics {
namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json Header(std::string_view type, std::int64_t time, std::string_view insertId) {
    return ordered_json{{"event_type", type}, {"time", time}, {"insert_id", insertId}};
}

}  // namespace

// Invalid UTF-8 is replaced, where the default handler would throw; indent -1 keeps the row on one
// line.
std::string DumpRow(const ordered_json& row) { return row.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

std::int64_t EpochMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ordered_json EventRow(std::string_view type, const ordered_json& properties, std::int64_t time,
                      std::string_view insertId) {
    ordered_json row = Header(type, time, insertId);
    row["event_properties"] = properties;
    return row;
}

ordered_json IdentifyRow(std::string_view operation, std::string_view name, const ordered_json& value,
                         std::int64_t time, std::string_view insertId) {
    ordered_json row = Header(IdentifyEventType, time, insertId);
    // Operation "$set" with name "session_count" and value 3 gives {"$set": {"session_count": 3}}.
    row["user_properties"] = {{operation, {{name, value}}}};
    return row;
}

}  // namespace Engine::Analytics
