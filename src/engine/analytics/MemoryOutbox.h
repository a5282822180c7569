#pragma once
// The outbox when there is no preference file: events are kept in memory only, lost when the process
// ends. Bounded: past `limit` rows the oldest goes at each append.
//
// Thread-safe: the game's thread appends, the sender's thread reads. Every call holds the lock only for
// the copy or the erase, never while a batch is sent.
#include "engine/analytics/OutboxSource.h"

#include <deque>
#include <mutex>

namespace Engine::Analytics {

class MemoryOutbox final : public OutboxSource {
public:
    explicit MemoryOutbox(std::size_t limit) : _limit(limit) {}

    // Returns how many old rows the append pushed out (0 or 1).
    std::size_t Append(std::string body);
    std::size_t Size() const;

    std::vector<OutboxRow> Peek(std::size_t maxRows, std::size_t maxBytes) override;
    void Done(std::int64_t seq) override;

private:
    const std::size_t _limit;
    mutable std::mutex _mutex;
    std::deque<OutboxRow> _rows;
    std::int64_t _nextSeq = 1;
};

}  // namespace Engine::Analytics
