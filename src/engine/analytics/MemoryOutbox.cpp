/*
 * Rows enter at the back with a growing seq and leave at the front, pushed out by the bound or
 * released by Done.
 */
#include "engine/analytics/MemoryOutbox.h"

#include <algorithm>

namespace Engine::Analytics {

std::size_t MemoryOutbox::Append(std::string body) {
    std::lock_guard lock(_mutex);
    _rows.push_back({_nextSeq++, std::move(body)});
    std::size_t dropped = 0;
    // A limit of 0 acts as 1, so the row just added stays.
    for (; _rows.size() > std::max<std::size_t>(_limit, 1); ++dropped) _rows.pop_front();
    return dropped;
}

std::size_t MemoryOutbox::Size() const {
    std::lock_guard lock(_mutex);
    return _rows.size();
}

std::vector<OutboxRow> MemoryOutbox::Peek(std::size_t maxRows, std::size_t maxBytes) {
    std::lock_guard lock(_mutex);
    std::vector<OutboxRow> batch;
    std::size_t bytes = 0;
    for (const OutboxRow& row : _rows) {
        if (!FitsInBatch(batch.size(), bytes, row.body.size(), maxRows, maxBytes)) break;
        bytes += row.body.size();
        batch.push_back(row);
    }
    return batch;
}

// Goes by seq, not by count: if Peek gave 1 to 3 and an append then dropped 1, Done(3) removes 2
// and 3 and spares newer rows.
void MemoryOutbox::Done(std::int64_t seq) {
    std::lock_guard lock(_mutex);
    while (!_rows.empty() && _rows.front().seq <= seq) _rows.pop_front();
}

}  // namespace Engine::Analytics
