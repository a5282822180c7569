#include "engine/prefs/WalCheckpointer.h"

#include "engine/prefs/SqliteHandles.h"

namespace Engine {
namespace {

// A truncation waits this long at most for the game's write in progress and the readers of the log.
constexpr int TruncateBusyTimeoutMs = 200;

std::int64_t LogBytes(int frames, std::int64_t pageSize) {
    return frames <= 0 ? 0 : 32 + static_cast<std::int64_t>(frames) * (24 + pageSize);
}

}  // namespace

WalCheckpointer::WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval,
                                 std::int64_t maxLogBytes)
    : _database(std::move(database)), _interval(interval), _maxLogBytes(maxLogBytes), _thread([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void WalCheckpointer::LogGrew(std::int64_t bytes) {
    if (bytes <= _maxLogBytes || _wakeAsked.exchange(true, std::memory_order_acq_rel)) return;
    { std::lock_guard lock(_mutex); }  // the thread is waiting, or sees the request before it waits
    _wake.notify_all();
}

void WalCheckpointer::Run() {
    int resultCode = SQLITE_OK;
    SqliteConnection db = OpenSqlite(_database.c_str(), SQLITE_OPEN_READWRITE, resultCode);
    if (resultCode != SQLITE_OK) return;
    sqlite3_busy_timeout(db.get(), TruncateBusyTimeoutMs);
    // A checkpoint on a connection that has not yet read the file does not know the file is in WAL mode.
    sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);
    std::int64_t pageSize = 4096;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);

    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait_for(lock, _interval, [&] { return _stop || _wakeAsked.load(std::memory_order_acquire); });
        if (_stop) return;
        lock.unlock();
        _wakeAsked.store(false, std::memory_order_release);
        // Failures (busy, I/O) are left to the next round: the game's own writes report storage trouble.
        int logFrames = 0;
        sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr);
        if (LogBytes(logFrames, pageSize) > _maxLogBytes) {
            _truncating.store(true, std::memory_order_release);
            sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            _truncating.store(false, std::memory_order_release);
        }
        lock.lock();
    }
}

}  // namespace Engine
