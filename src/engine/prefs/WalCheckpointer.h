#pragma once
// Copies the write-ahead log of a database back into the database file from a thread of its own, so that
// no frame ever waits for a checkpoint (one can take a whole frame). Passive: it never waits for or
// blocks the game's writes.
//
// A passive checkpoint never shrinks the log, and when the game writes without a pause (a headless run)
// the log never starts over by itself either. So the game's store truncates the log itself once it
// passes its bound, at a commit right after a round here has copied nearly all of it (Backfilled), when
// little is left to copy; AskRound has such a round run at once. Should the disk fall so far behind that
// the log reaches twice its bound, the game waits for the round in progress (WaitForRound) and truncates.
//
// It uses a connection of its own, as an SQLite connection belongs to one thread; besides the request it
// shares only the count of copied frames with the game's thread.
//
// In the browser there are no threads (a page served without cross-origin isolation cannot have them):
// a round runs on the game's thread when asked, and none on a timer. The files are in memory there, so
// a round is a copy in memory, and nothing ever waits for a lock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace Engine {

class WalCheckpointer {
public:
    WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval);
    // Stops at once, also in the middle of a wait, and joins.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // A round now rather than at the end of the interval; asking again before it ends asks nothing more.
    void AskRound();
    // How many frames of the log the last round had copied into the file, or -1 when unknown (none since
    // the log started over).
    int Backfilled() const { return _backfilled.load(std::memory_order_acquire); }
    // The game's thread truncated the log: the count of copied frames is void.
    void LogRestarted() { _backfilled.store(-1, std::memory_order_release); }
    // Returns once no round is running, and keeps the next one from starting while the lock is held.
    // (SQLite never waits for another checkpoint: a checkpoint of the game's while a round runs is refused.)
    [[nodiscard]] std::unique_lock<std::mutex> WaitForRound() { return std::unique_lock(_roundRunning); }

private:
#ifdef __EMSCRIPTEN__
    void Round();
#else
    void Run();
#endif

    const std::filesystem::path _database;
    const std::chrono::milliseconds _interval;
    std::atomic<int> _backfilled{-1};
    std::atomic<bool> _roundAsked{false};
    std::mutex _mutex;
    std::mutex _roundRunning;  // held by the thread through each checkpoint
#ifndef __EMSCRIPTEN__
    std::condition_variable _wake;
    bool _stop = false;  // under _mutex
    // Last: the thread starts once everything it uses exists, and is joined before those go.
    std::thread _thread;
#endif
};

}  // namespace Engine
