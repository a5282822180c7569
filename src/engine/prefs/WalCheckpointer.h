#pragma once
// Copies the write-ahead log of a database back into the database file from a thread of its own, so that
// no frame ever waits for a checkpoint (one can take a whole frame). Passive: it never waits for or
// blocks the game's writes.
//
// The frame's commit never syncs either. SQLite syncs the log's header whenever a write starts the log
// over, and a write does that whenever it finds the whole log copied. So the thread keeps a read
// transaction open on the log's last frame as of its round (the hold): a checkpoint copies no further
// than a reader sees, and no write starts the log over under a reader, so the game's commits only ever
// append. The log starts over on this thread: once a round has copied all of it and it is past its bound,
// the thread takes the write lock for a moment, lets go of the hold and writes one page, paying the
// header's sync itself. A commit of the game's that comes in that moment waits for it (Restarting).
// Should the disk fall so far behind that the log reaches twice its bound (a game writing without a pause
// gives a passive checkpoint no chance to catch up), the game waits for the round in progress
// (WaitForRound), lets go of the hold (LetGo) and truncates the log itself.
//
// On a disk with little room the bound is lower: a quarter of the room the disk has, asked at each round,
// so that the log starts over long before it fills the disk. Should a commit still find no room, the
// game lets go of the hold itself and truncates the log (WaitForRound, LetGo) before it tries again.
//
// Each round also asks whether the file at the path is still the one open (it may have been removed or
// replaced under the game): FileMoved tells the game, which then saves to a fresh file there.
//
// It uses connections of its own, as an SQLite connection belongs to one thread; the hold's is touched
// by the game's thread only under WaitForRound.
//
// In the browser there are no threads (a page served without cross-origin isolation cannot have them):
// a round runs on the game's thread when asked, and none on a timer. The files are in memory there, so
// a round is a copy in memory, a sync costs nothing, and nothing ever waits for a lock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <sys/types.h>

struct sqlite3;

namespace Engine {

class WalCheckpointer {
public:
    // The log starts over once a round finds it all copied and over `logBound` bytes (less on a disk with
    // little room: LogBound).
    WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval, std::int64_t logBound);
    // Stops at once, also in the middle of a wait, and joins.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // A round now rather than at the end of the interval; asking again before it ends asks nothing more.
    void AskRound();
    // The game committed: the next round moves the hold to the log's new end.
    void Committed() { _commits.fetch_add(1, std::memory_order_release); }
    // True while the thread holds the write lock to start the log over (a short while: one page and a
    // sync); a commit refused as busy meanwhile is worth trying again.
    bool Restarting() const { return _restarting.load(std::memory_order_acquire); }
    // Counts the ends of those whiles: a commit that began before one ended read its snapshot before the
    // log started over, and is refused as busy once; it too is worth trying again.
    unsigned Restarts() const { return _restarts.load(std::memory_order_acquire); }
    // The log's bound as of the last round: the one given, or a quarter of the disk's room when that is less.
    std::int64_t LogBound() const { return _bound.load(std::memory_order_relaxed); }
    // A round found no file at the path, or another file than the one there when this was made (the game
    // makes it just after opening the file).
    bool FileMoved() const { return _moved.load(std::memory_order_acquire); }
    // Returns once no round is running, and keeps the next one from starting while the lock is held.
    // (SQLite never waits for another checkpoint: a checkpoint of the game's while a round runs is refused.)
    [[nodiscard]] std::unique_lock<std::mutex> WaitForRound() { return std::unique_lock(_roundRunning); }
    // Ends the hold, so that a checkpoint of the game's may start the log over; the next round takes it
    // again. Only under the lock WaitForRound returns.
    void LetGo();

    // Writes one page (the same user_version again) in the write transaction open on `db`. Committed, it
    // starts the log over if the transaction began with the log all copied, and the first write to an
    // empty log writes its header: either way that header is synced then, on the caller's thread.
    static bool WriteOnePage(sqlite3* db);

private:
    class Connections;
#ifndef __EMSCRIPTEN__
    void Run();
    void Round(Connections& connections);
#endif

    const std::filesystem::path _database;
    const std::chrono::milliseconds _interval;
    const std::int64_t _logBound;
    std::atomic<unsigned> _commits{0};
    std::atomic<bool> _restarting{false};
    std::atomic<unsigned> _restarts{0};
    std::atomic<std::int64_t> _bound;
    std::atomic<bool> _moved{false};
    std::atomic<bool> _roundAsked{false};
    std::mutex _mutex;
    std::mutex _roundRunning;  // held through each round
#ifndef __EMSCRIPTEN__
    std::optional<std::pair<dev_t, ino_t>> _identity;  // of the file at the path as the game opened it
    Connections* _connections = nullptr;  // the thread's, while it runs; under _roundRunning
    unsigned _heldCommits = 0;            // the game's commits when the hold was taken; the thread's
    std::condition_variable _wake;
    bool _stop = false;  // under _mutex
    // Last: the thread starts once everything it uses exists, and is joined before those go.
    std::thread _thread;
#endif
};

}  // namespace Engine
