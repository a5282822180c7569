#pragma once
// Copies the write-ahead log of a database back into the database file from a thread of its own, so that
// no frame ever waits for a checkpoint (one can take a whole frame), and keeps the log within a bound.
//
// Every interval a passive checkpoint: it never waits for or blocks the game's writes. A passive one never
// shrinks the log, and when the game writes without a pause (a headless run) the log never starts over
// either; so when the log holds more than `maxLogBytes` (checked after each round, and at once when the
// game's commits report it through LogGrew) a truncating checkpoint follows, which briefly holds the
// write lock. The game's writes wait for that one, and only for it (WaitsForTruncation).
//
// It uses a connection of its own, as an SQLite connection belongs to one thread; besides the wake-up it
// shares only the flag of a truncation in progress with the game's thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace Engine {

class WalCheckpointer {
public:
    WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval, std::int64_t maxLogBytes);
    // Stops at once, also in the middle of a wait, and joins.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // After a commit on the game's thread: the log now holds `bytes`. Past the bound it wakes the thread.
    void LogGrew(std::int64_t bytes);
    // Whether a writer that found the database busy should wait a moment: the lock is this thread's, for a
    // truncation that ends shortly.
    bool WaitsForTruncation() const { return _truncating.load(std::memory_order_acquire); }

private:
    void Run();

    const std::filesystem::path _database;
    const std::chrono::milliseconds _interval;
    const std::int64_t _maxLogBytes;
    std::atomic<bool> _truncating{false};
    std::atomic<bool> _wakeAsked{false};
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;  // under _mutex
    // Last: the thread starts once everything it uses exists, and is joined before those go.
    std::thread _thread;
};

}  // namespace Engine
