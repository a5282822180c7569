/*
 * A worker thread repeats one cycle: TakeBatch wraps queued rows as JSON, SendOneBatch posts them,
 * and Answer marks them done or leaves them queued. Rows leave a source only through Done, so
 * anything unsettled is peeked again. The batch cap, the refused seqs, the back-off and the
 * trouble flag belong to the sending side and have no lock. _mutex guards just the three flags
 * that Wake, Stop and the thread exchange through _changed.
 */
#include "engine/analytics/Sender.h"

#include "base/Log.h"
#include "engine/analytics/CollectorAnswer.h"
#include "engine/analytics/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace Engine::Analytics {
namespace {

using ordered_json = nlohmann::ordered_json;

// One draw gives 32 bits, so the first fills the high half of the seed and the second the low
// half.
std::uint64_t Seed() {
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

}  // namespace

void Diagnostics::Overflowed(std::size_t count, std::size_t limit) {
    droppedOverflow += count;
    // exchange returns the old value, so when several threads overflow at once only the first one
    // logs.
    if (!overflowSaid.exchange(true))
        LogFormat(LogLevel::Warning,
                  "the analytics outbox is full (%zu events); dropping the oldest events from now on "
                  "(said once)",
                  limit);
}

void Diagnostics::Refused(std::size_t count, long status) {
    droppedRefused += count;
    if (refusedSaid.exchange(true)) return;
    // Status 0 comes from TakeBatch, for a row that was never posted because it is not a JSON
    // object.
    if (status > 0) {
        LogFormat(LogLevel::Warning,
                  "the analytics server refused events as malformed (HTTP %ld); dropped them and "
                  "sending the rest (said once)",
                  status);
    } else {
        Log(LogLevel::Warning, "the analytics outbox holds events that are not JSON; dropped them (said once)");
    }
}

Sender::Sender(SenderOptions options, MemoryOutbox& memory, const std::filesystem::path& file, Diagnostics& diagnostics)
    : _options(std::move(options)),
      _memory(memory),
      _diagnostics(diagnostics),
      _poster(_options.timeouts),
      _backoff(_options.backoffBase, _options.backoffMax, Seed()),
      _batchCap(std::max<std::size_t>(_options.maxBatchEvents, 1)) {
    if (!file.empty()) {
        // Opened here, used only by the thread from now on.
        _file = std::make_unique<SqliteOutboxReader>(file);
        // A reader that failed to open is kept: it hands out no rows, and the memory outbox is
        // still sent.
        if (!_file->IsOpen()) {
            LogFormat(LogLevel::Warning,
                      "could not read the analytics outbox in %s (%s); its events wait for a later run", file.c_str(),
                      _file->Error().c_str());
        }
    }
    // Must stay the last step, since the new thread uses _file at once and without a lock.
    Start();
}

#ifndef __EMSCRIPTEN__

bool Sender::CanSendHere() { return true; }

void Sender::Start() {
    _thread = std::thread([this] { Run(); });
}

Sender::~Sender() {
    if (_thread.joinable()) Stop(std::chrono::milliseconds(0));
}

void Sender::Wake() {
    {
        std::lock_guard lock(_mutex);
        // The flag remembers a wake that arrives while a batch is being sent; the next WaitForWork
        // then returns at once.
        _woken = true;
    }
    _changed.notify_all();
}

void Sender::Stop(std::chrono::milliseconds grace) {
    if (!_thread.joinable()) return;
    {
        std::unique_lock lock(_mutex);
        _stopRequested = true;
        _changed.notify_all();
        // The wait releases the lock, which the thread needs in order to set _finished. With a
        // grace of 0 this goes straight on to the abort.
        _changed.wait_for(lock, grace, [&] { return _finished; });
    }
    // Has to come before the join, which would otherwise last as long as the post in progress.
    _poster.Abort();
    _thread.join();
}

bool Sender::StopRequested() {
    std::lock_guard lock(_mutex);
    return _stopRequested;
}

bool Sender::Wait(std::chrono::milliseconds duration) {
    std::unique_lock lock(_mutex);
    // wait_for returns the predicate, true on a stop, hence the negation.
    return !_changed.wait_for(lock, duration, [&] { return _stopRequested; });
}

void Sender::WaitForWork() {
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, _options.idlePoll, [&] { return _stopRequested || _woken; });
    _woken = false;
}

void Sender::Run() {
    if (_diagnostics.logging)
        LogFormat(LogLevel::Info, "analytics: sending events to %s", EndpointOrigin(_options.endpoint).c_str());
    while (!StopRequested()) {
        // After a successful batch the loop goes round without waiting, so a backlog drains at
        // full speed. Once _sending is false it only waits for the stop.
        if (!_sending || !SendOneBatch()) WaitForWork();
    }
    {
        std::lock_guard lock(_mutex);
        _finished = true;
    }
    _changed.notify_all();
}

#endif

// Done settles everything up to a seq, so a batch must end before a refused row, or that row would
// count as sent. With rows 5, 6, 7, 8 and 5 and 7 refused, 5 is given up and only 6 is returned; 7
// is given up when it has become the head.
std::vector<OutboxRow> Sender::WithoutRefused(OutboxSource& source, std::vector<OutboxRow> rows) {
    std::set<std::int64_t>& refused = _refused[&source];
    std::size_t head = 0;
    while (head < rows.size() && refused.count(rows[head].seq)) {
        refused.erase(rows[head].seq);
        GiveUp(source, rows[head], 400);
        ++head;
    }
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(head));
    const auto next =
        std::find_if(rows.begin(), rows.end(), [&](const OutboxRow& row) { return refused.count(row.seq) > 0; });
    rows.erase(next, rows.end());
    return rows;
}

void Sender::GiveUp(OutboxSource& source, const OutboxRow& row, long status) {
    source.Done(row.seq);
    _diagnostics.Refused(1, status);
}

void Sender::Trouble(const std::string& what) {
    // Only the first failure of a streak is logged; the next 2xx clears the flag in Answer.
    if (!_inTrouble && _diagnostics.logging)
        LogFormat(LogLevel::Warning, "analytics: %s (%s); retrying with back-off",
                  EndpointOrigin(_options.endpoint).c_str(), what.c_str());
    _inTrouble = true;
}

bool Sender::TakeBatch(Batch& batch) {
    OutboxSource* source = nullptr;
    std::vector<OutboxRow> rows;
    // Memory goes first, and the file is read only when memory yields nothing. A batch never mixes
    // the two, because Done takes a seq of one source.
    OutboxSource* const sources[] = {&_memory, _file.get()};
    for (OutboxSource* candidate : sources) {
        if (!candidate) continue;
        rows = WithoutRefused(*candidate, candidate->Peek(_batchCap, _options.maxBatchBytes));
        if (!rows.empty()) {
            source = candidate;
            break;
        }
    }
    if (!source) return false;

    ordered_json events = ordered_json::array();
    for (const OutboxRow& row : rows) {
        ordered_json event = ordered_json::parse(row.body, nullptr, /*allow_exceptions=*/false);
        // A failed parse gives a discarded value, which is no object either. For rows good, good,
        // bad, the two good ones are sent first; the bad one then heads the next batch and is
        // given up there.
        if (!event.is_object()) {
            // Written by something else than this client: it can never be sent.
            if (events.empty()) {
                GiveUp(*source, row, 0);
                batch = Batch{};
                return true;
            }
            break;
        }
        event["device_id"] = _options.deviceId;
        events.push_back(std::move(event));
    }
    batch.source = source;
    // Taken before events is moved from below. It can be smaller than rows.size() when a bad row
    // ended the loop.
    batch.count = events.size();
    batch.rows = std::move(rows);
    // With the replace handler, invalid UTF-8 in a value such as the device id is substituted; the
    // default handler would throw on this thread.
    batch.body = ordered_json{{"api_key", _options.apiKey}, {"events", std::move(events)}}.dump(
        -1, ' ', false, ordered_json::error_handler_t::replace);
    return true;
}

std::chrono::milliseconds Sender::Answer(const Batch& batch, const HttpResult& result) {
    OutboxSource* const source = batch.source;
    const std::vector<OutboxRow>& rows = batch.rows;
    const std::size_t count = batch.count;
    // Nothing is settled, so the rows stay queued.
    if (result.kind == HttpResult::Kind::Aborted) return {};
    if (result.kind == HttpResult::Kind::NetworkError) {
        Trouble(result.error);
        return _backoff.Next();
    }
    const long status = result.status;
    if (status >= 200 && status < 300) {
        // rows[count - 1] is the last row sent, while rows.back() may be one that was left out.
        // Callers skip batches with a count of 0, so the index is valid.
        source->Done(rows[count - 1].seq);
        _diagnostics.sent += count;
        _backoff.Reset();
        // A cap that was cut grows back by doubling: from 62 with a maximum of 500 it goes 124,
        // 248, 496, 500.
        _batchCap = std::min(std::max<std::size_t>(_options.maxBatchEvents, 1), _batchCap * 2);
        if (_inTrouble && _diagnostics.logging)
            LogFormat(LogLevel::Info, "analytics: %s reached again", EndpointOrigin(_options.endpoint).c_str());
        _inTrouble = false;
        return {};
    }
    if (status == 408 || status == 429 || status >= 500) {
        Trouble("HTTP " + std::to_string(status));
        return _backoff.Next(result.retryAfter, _options.retryAfterCap);
    }
    if (status == 400 || status == 413) {
        const std::set<std::size_t> named =
            status == 400 ? RefusedIndices(result.body, count) : std::set<std::size_t>();
        if (!named.empty()) {
            // Events were built from the first rows in order, so an event's index is also its
            // row's index. The rows are only noted here; WithoutRefused gives them up once they
            // reach the head.
            for (std::size_t index : named) _refused[source].insert(rows[index].seq);
        } else if (count == 1) {
            GiveUp(*source, rows[0], status);
        } else {
            // Halves what was sent, not the cap: 7 rows under a cap of 500 give 3, whereas a cap
            // of 250 would send the same 7 again.
            _batchCap = std::max<std::size_t>(1, count / 2);
        }
        return {};
    }
    LogFormat(LogLevel::Warning,
              "the analytics server %s refused the events (HTTP %ld); keeping them and sending no "
              "more this run",
              EndpointOrigin(_options.endpoint).c_str(), status);
    _sending = false;
    return {};
}

#ifndef __EMSCRIPTEN__

bool Sender::SendOneBatch() {
    Batch batch;
    if (!TakeBatch(batch)) return false;
    if (batch.count == 0) return true;  // a row was given up: the next batch at once
    // Blocks without holding _mutex, so Wake and Stop can still take it.
    const HttpResult result = _poster.Post(_options.endpoint, batch.body);
    const std::chrono::milliseconds wait = Answer(batch, result);
    // Only a stop cuts this wait short; new rows do not, so Wake cannot defeat the back-off.
    if (wait.count() > 0) Wait(wait);
    return _sending;
}

#endif

}  // namespace Engine::Analytics
