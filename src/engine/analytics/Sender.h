#pragma once
// The background sender: a thread of its own that takes the oldest queued events in batches, posts them
// and marks them done, so that no frame ever waits on the network. In a browser page it has no thread: the
// page's fetch and timers do the same between frames (SenderInBrowser.cpp).
//
// - 2xx: the batch is done. A resend after a lost answer is harmless: every event has an insert id.
// - No answer, 408, 429 or 5xx: the same events again after a back-off (Retry-After honoured).
// - 413: the batch is halved; a single event that is still too large is given up.
// - 400: the events the answer names (see docs/analytics.md) are given up and the rest sent again; an
//   answer that names none halves the batch, down to giving up the single event.
// - Any other answer (401, 403, 404...): nothing more is sent this run; the events stay queued.
// Giving events up is counted and said once on stderr (the outbox keeps its bound where rows are
// appended: MemoryOutbox, SqlitePreferenceStore).
//
// Ownership: the client owns the sender; the sender refers to the client's memory outbox and diagnostics,
// which outlive it, and owns its reader of the preference file and its HTTP connection.
#include "engine/analytics/Backoff.h"
#include "engine/analytics/HttpPoster.h"
#include "engine/analytics/MemoryOutbox.h"
#include "engine/analytics/SqliteOutboxReader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace Engine::Analytics {

// Counters and once-only notices shared by the client (game thread) and the sender (its thread).
struct Diagnostics {
    std::atomic<bool> logging{false};
    std::atomic<std::uint64_t> sent{0}, droppedOverflow{0}, droppedRefused{0};
    std::atomic<bool> overflowSaid{false}, refusedSaid{false};

    void Overflowed(std::size_t count, std::size_t limit);
    void Refused(std::size_t count, long status);
};

struct SenderOptions {
    std::string endpoint, apiKey, deviceId;
    std::size_t maxBatchEvents = 500;
    std::size_t maxBatchBytes = 512 * 1024;
    std::chrono::milliseconds backoffBase{1000}, backoffMax{300000}, retryAfterCap{3600000};
    // How often the preference file is looked at for new rows when nothing wakes the sender (rows appended
    // in a frame reach the file only at its end, after the wake-up).
    std::chrono::milliseconds idlePoll{1000};
    HttpPoster::Timeouts timeouts;
};

class Sender {
public:
    // `file`: the preference file whose outbox is read as well, empty for none. Starts the thread.
    Sender(SenderOptions options, MemoryOutbox& memory, const std::filesystem::path& file, Diagnostics& diagnostics);
    // Stop(0) if not stopped yet.
    ~Sender();
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    // Whether this process can reach a server: always on the desktop; in a browser build only in a page.
    static bool CanSendHere();
    // New rows are queued. Never blocks beyond a short lock.
    void Wake();
    // Lets a batch on its way finish for at most `grace`, then aborts it and joins the thread. Whatever
    // is not done stays queued. Game thread only.
    void Stop(std::chrono::milliseconds grace);
    // Every row of the file's outbox up to this seq is done with (0: none).
    std::int64_t FileDoneThrough() const { return _file ? _file->DoneThrough() : 0; }

private:
    void Start();
    // One batch on its way: the rows of one source, the first `count` of them sent as `body`.
    struct Batch {
        OutboxSource* source = nullptr;
        std::vector<OutboxRow> rows;
        std::size_t count = 0;
        std::string body;
    };
    // False: nothing to send. True with no events: a row was given up, and the next batch may go at once.
    bool TakeBatch(Batch& batch);
    // Marks what the answer settles; returns how long to wait before the next batch (0: none).
    std::chrono::milliseconds Answer(const Batch& batch, const HttpResult& result);
#ifdef __EMSCRIPTEN__
    // In a page: no thread. Each batch is one fetch of the browser's; its answer comes back through
    // Answered; waits are the page's timers. Nothing ever blocks the game's thread.
    friend struct SenderInBrowser;
    void Pump();
    void Answered(const HttpResult& result);
    void SetTimer(std::chrono::milliseconds delay, bool backingOff);
    int _id = 0;
    Batch _inFlight;
    bool _fetching = false, _backingOff = false, _stopped = false;
    long _timer = 0;  // the page's timer, 0: none
#else
    void Run();
    bool SendOneBatch();  // false: nothing to send
#endif
    // Gives up the head rows already named as refused; returns the rows before the next refused one.
    std::vector<OutboxRow> WithoutRefused(OutboxSource& source, std::vector<OutboxRow> rows);
    void GiveUp(OutboxSource& source, const OutboxRow& row, long status);
    // Waits for `duration` or a stop; false when stopped.
    bool Wait(std::chrono::milliseconds duration);
    void WaitForWork();
    bool StopRequested();
    void Trouble(const std::string& what);

    const SenderOptions _options;
    MemoryOutbox& _memory;
    Diagnostics& _diagnostics;
    std::unique_ptr<SqliteOutboxReader> _file;  // null without a file
    HttpPoster _poster;
    Backoff _backoff;
    std::size_t _batchCap;
    std::map<const OutboxSource*, std::set<std::int64_t>> _refused;
    bool _inTrouble = false;
    bool _sending = true;  // false after an answer that ends sending for this run

    std::mutex _mutex;
    std::condition_variable _changed;
    bool _stopRequested = false, _woken = false, _finished = false;
    // Last: starts once everything above exists.
    std::thread _thread;
};

}  // namespace Engine::Analytics
