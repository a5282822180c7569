#include "engine/prefs/WalCheckpointer.h"

#include <sys/stat.h>

#include <string>

#include "engine/prefs/DiskRoom.h"
#include "engine/prefs/SqliteHandles.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Engine {
#ifndef __EMSCRIPTEN__
namespace {

std::int64_t BoundOnItsDisk(std::int64_t bound, const std::filesystem::path& database) {
    return BoundForRoom(bound, DiskRoom(database.has_parent_path() ? database.parent_path() : "."));
}

// The file the path names: its device and inode, or nothing where it names none.
std::optional<std::pair<dev_t, ino_t>> Identity(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return std::pair(status.st_dev, status.st_ino);
}

}  // namespace
#endif

// The thread's two connections: one checkpoints and starts the log over, the other holds the read
// transaction that keeps the game's commits from starting it over themselves.
class WalCheckpointer::Connections {
public:
    explicit Connections(const std::filesystem::path& database, std::int64_t logBound) {
        int resultCode = SQLITE_OK;
        _checkpoint = OpenSqlite(database.c_str(), SQLITE_OPEN_READWRITE, resultCode);
        if (resultCode != SQLITE_OK) return;
        _hold = OpenSqlite(database.c_str(), SQLITE_OPEN_READWRITE, resultCode);
        if (resultCode != SQLITE_OK) return;
        // A checkpoint on a connection that has not yet read the file does not know the file is in WAL mode.
        sqlite3_exec(_checkpoint.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);
        Bound(logBound);
        sqlite3_exec(_checkpoint.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(_checkpoint.get(), "PRAGMA page_size", [](void* pageSize, int, char** values, char**) {
            if (values[0]) *static_cast<std::int64_t*>(pageSize) = std::stoll(values[0]);
            return 0;
        }, &_pageSize, nullptr);
        _holdBegin = PrepareSqlite(_hold.get(), "BEGIN");
        _holdRead = PrepareSqlite(_hold.get(), "SELECT 1 FROM sqlite_master LIMIT 1");
        _holdEnd = PrepareSqlite(_hold.get(), "COMMIT");
        _ok = _holdBegin && _holdRead && _holdEnd;
    }

    bool Ok() const { return _ok; }
    // Wherever the log starts over, its file shrinks back to the bound.
    void Bound(std::int64_t logBound) {
        if (logBound == _bound) return;
        _bound = logBound;
        sqlite3_exec(_checkpoint.get(), ("PRAGMA journal_size_limit=" + std::to_string(logBound)).c_str(), nullptr,
                     nullptr, nullptr);
    }

    sqlite3* Checkpoint() const { return _checkpoint.get(); }
    std::int64_t LogBytes(int frames) const { return 32 + static_cast<std::int64_t>(frames) * (24 + _pageSize); }

    // A read transaction on the log as it ends now. (A reader of a log that is all copied reads the file
    // alone and holds nothing back; the rounds take it only after the game wrote, or after a restart.)
    void Hold() {
        LetGo();
        if (Step(_holdBegin.get()) != SQLITE_DONE) return;
        const int resultCode = Step(_holdRead.get());
        _held = resultCode == SQLITE_ROW || resultCode == SQLITE_DONE;
        if (!_held) Step(_holdEnd.get());
    }
    void LetGo() {
        if (_held) Step(_holdEnd.get());
        _held = false;
    }
    bool Held() const { return _held; }

private:
    static int Step(sqlite3_stmt* statement) {
        const int resultCode = sqlite3_step(statement);
        sqlite3_reset(statement);
        return resultCode;
    }

    SqliteConnection _checkpoint, _hold;
    SqliteStatement _holdBegin, _holdRead, _holdEnd;
    std::int64_t _pageSize = 4096;
    std::int64_t _bound = -1;
    bool _ok = false;
    bool _held = false;
};


bool WalCheckpointer::WriteOnePage(sqlite3* db) {
    int version = 0;
    const bool read = sqlite3_exec(db, "PRAGMA user_version", [](void* out, int, char** values, char**) {
        if (values[0]) *static_cast<int*>(out) = std::stoi(values[0]);
        return 0;
    }, &version, nullptr) == SQLITE_OK;
    return read && sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr,
                                nullptr) == SQLITE_OK;
}

#ifdef __EMSCRIPTEN__

WalCheckpointer::WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval,
                                 std::int64_t logBound)
    : _database(std::move(database)), _interval(interval), _logBound(logBound), _bound(logBound) {
    (void)_interval;  // no timer here: rounds come when the store asks
    (void)_logBound;  // nor a hold: the commit after a round starts the log over, in memory
}

WalCheckpointer::~WalCheckpointer() = default;

// At once, on the caller's thread: the request is taken by the time this returns. Nothing writes
// meanwhile, so the round copies the whole log and the next commit starts it over in memory.
void WalCheckpointer::AskRound() {
    int resultCode = SQLITE_OK;
    SqliteConnection db = OpenSqlite(_database.c_str(), SQLITE_OPEN_READWRITE, resultCode);
    if (resultCode != SQLITE_OK) return;
    sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void WalCheckpointer::LetGo() {}

#else

WalCheckpointer::WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval,
                                 std::int64_t logBound)
    : _database(std::move(database)),
      _interval(interval),
      _logBound(logBound),
      _bound(BoundOnItsDisk(logBound, _database)),
      _identity(Identity(_database)),
      _thread([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void WalCheckpointer::AskRound() {
    if (_roundAsked.exchange(true, std::memory_order_acq_rel)) return;
    { std::lock_guard lock(_mutex); }  // the thread is waiting, or sees the request before it waits
    _wake.notify_all();
}

void WalCheckpointer::LetGo() {
    if (_connections) _connections->LetGo();
}

void WalCheckpointer::Run() {
#ifdef __linux__
    // Behind the game's thread wherever the two share a core: a round is never urgent.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    // Not ok when the file went before the thread could open it: the rounds still look at the path.
    Connections connections(_database, LogBound());
    {
        std::lock_guard running(_roundRunning);
        _connections = &connections;
    }
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait_for(lock, _interval, [&] { return _stop || _roundAsked.load(std::memory_order_acquire); });
        if (_stop) break;
        lock.unlock();
        Round(connections);
        // Only now: what the game asked for meanwhile, this round gave.
        _roundAsked.store(false, std::memory_order_release);
        lock.lock();
    }
    std::lock_guard running(_roundRunning);
    _connections = nullptr;
}

// Failures (busy, I/O) are left to the next round: the game's own writes report storage trouble.
void WalCheckpointer::Round(Connections& connections) {
    std::lock_guard running(_roundRunning);
    if (Identity(_database) != _identity) _moved.store(true, std::memory_order_release);
    if (!connections.Ok()) return;
    const std::int64_t bound = BoundOnItsDisk(_logBound, _database);
    _bound.store(bound, std::memory_order_relaxed);
    connections.Bound(bound);
    const unsigned commits = _commits.load(std::memory_order_acquire);
    // The frames written since the last round are not copied yet, so the hold lands on them.
    if (!connections.Held() || commits != _heldCommits) {
        connections.Hold();
        _heldCommits = commits;
    }
    sqlite3* db = connections.Checkpoint();
    int logFrames = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) != SQLITE_OK) return;
    if (logFrames == 0 || logFrames != copied || connections.LogBytes(logFrames) <= bound) return;

    // Everything is copied and the game has not written since the hold: start the log over here. The
    // hold goes only once the write lock is ours, so that no commit of the game's starts it over first.
    _restarting.store(true, std::memory_order_release);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        const bool gameWrote = _commits.load(std::memory_order_acquire) != commits;
        if (!gameWrote) connections.LetGo();
        // When the game wrote after the copy, this write would only append: another round then.
        const bool written = !gameWrote && WriteOnePage(db) &&
                             sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!written) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        connections.Hold();
    }
    _restarts.fetch_add(1, std::memory_order_acq_rel);
    _restarting.store(false, std::memory_order_release);
}

#endif

}  // namespace Engine
