#pragma once
// What the sender reads queued events from: the in-memory queue or the outbox table of the preference file.
// Rows are numbered in the order they were queued (seq grows); they leave a source oldest first.
//
// Called by the sender's thread only, except where a source says otherwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Analytics {

struct OutboxRow {
    std::int64_t seq = 0;
    std::string body;  // one event as JSON, without the device id (see docs/analytics.md)
};

class OutboxSource {
public:
    virtual ~OutboxSource() = default;

    // The oldest rows not yet done with, at most `maxRows`, stopping before their bodies pass `maxBytes`
    // (but always the first one, however large).
    virtual std::vector<OutboxRow> Peek(std::size_t maxRows, std::size_t maxBytes) = 0;
    // Every row up to and including `seq` is delivered or given up: it is not handed out again.
    virtual void Done(std::int64_t seq) = 0;
};

// Fills a batch from `rows` up to the limits (the rule Peek describes).
inline bool FitsInBatch(std::size_t rowsSoFar, std::size_t bytesSoFar, std::size_t nextBytes, std::size_t maxRows,
                        std::size_t maxBytes) {
    return rowsSoFar == 0 || (rowsSoFar < maxRows && bytesSoFar + nextBytes <= maxBytes);
}

}  // namespace Engine::Analytics
