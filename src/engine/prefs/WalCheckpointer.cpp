#include "engine/prefs/WalCheckpointer.h"

#include "engine/prefs/SqliteHandles.h"

namespace Engine {

#ifdef __EMSCRIPTEN__

WalCheckpointer::WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval)
    : _database(std::move(database)), _interval(interval) {
    (void)_interval;  // no timer here: rounds come when the store asks
}

WalCheckpointer::~WalCheckpointer() = default;

// At once, on the caller's thread: the request is taken by the time this returns.
void WalCheckpointer::AskRound() { Round(); }

void WalCheckpointer::Round() {
    int resultCode = SQLITE_OK;
    SqliteConnection db = OpenSqlite(_database.c_str(), SQLITE_OPEN_READWRITE, resultCode);
    if (resultCode != SQLITE_OK) return;
    sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);
    int logFrames = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) == SQLITE_OK)
        _backfilled.store(copied, std::memory_order_release);
}

#else

WalCheckpointer::WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval)
    : _database(std::move(database)), _interval(interval), _thread([this] { Run(); }) {}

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

void WalCheckpointer::Run() {
    int resultCode = SQLITE_OK;
    SqliteConnection db = OpenSqlite(_database.c_str(), SQLITE_OPEN_READWRITE, resultCode);
    if (resultCode != SQLITE_OK) return;
    // A checkpoint on a connection that has not yet read the file does not know the file is in WAL mode.
    sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);

    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait_for(lock, _interval, [&] { return _stop || _roundAsked.load(std::memory_order_acquire); });
        if (_stop) return;
        lock.unlock();
        // A truncation by the game cannot overlap a round (both take the checkpoint lock), but it may
        // come between the round and this count: then the count is of the old log and is dropped.
        int before = _backfilled.load(std::memory_order_acquire);
        int logFrames = 0, copied = 0;
        // Failures (busy, I/O) are left to the next round: the game's own writes report storage trouble.
        {
            std::lock_guard running(_roundRunning);
            if (sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) ==
                SQLITE_OK)
                _backfilled.compare_exchange_strong(before, copied, std::memory_order_acq_rel);
        }
        // Only now: what the game asked for meanwhile, this round gave.
        _roundAsked.store(false, std::memory_order_release);
        lock.lock();
    }
}

#endif

}  // namespace Engine
