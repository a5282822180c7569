#include "engine/prefs/WalCheckpointer.h"

#include "engine/prefs/SqliteHandles.h"

namespace Engine {

WalCheckpointer::WalCheckpointer(std::filesystem::path database, std::chrono::milliseconds interval)
    : _database(std::move(database)), _interval(interval), _thread([this](std::stop_token stop) { Run(stop); }) {}

void WalCheckpointer::Run(std::stop_token stop) {
    int resultCode = SQLITE_OK;
    SqliteConnection db = OpenSqlite(_database.c_str(), SQLITE_OPEN_READWRITE, resultCode);
    if (resultCode != SQLITE_OK) return;
    // A checkpoint on a connection that has not yet read the file does not know the file is in WAL mode.
    sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);

    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait_for(lock, stop, _interval, [] { return false; });
        if (stop.stop_requested()) return;
        // Failures (busy, I/O) are left to the next round: the game's own writes report storage trouble.
        sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

}  // namespace Engine
