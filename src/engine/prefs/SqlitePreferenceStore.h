#pragma once
// The game's preference store: an SQLite file with the table prefs(key TEXT PRIMARY KEY, value), ints
// stored as integers and strings as text, so other tools read it as it is:
//   sqlite3 FILE "select value from prefs where key='MoneyBalance'"   ->   {"_value":350}
//
// Write-ahead log with synchronous NORMAL: a crash or a kill loses at most the frame in progress and the
// file stays readable. Where the log cannot be had, that is said once on stderr at open and the store
// saves on in the mode it got. Checkpoints run on a background thread, never on the frame path, and a full one
// on close.
//
// Bad storage never costs the game silently. A file that is not a database or is damaged is moved aside
// (renamed with a ".corrupt-<date>-<time>" suffix, its -wal and -shm with it), reported in one line on
// stderr, and the store starts fresh. A file that cannot be opened at all is reported and the game plays
// without saving, leaving the file alone. A failed write is handled as CachedPreferenceStore says.
#include "engine/prefs/CachedPreferenceStore.h"
#include "engine/prefs/SqliteHandles.h"
#include "engine/prefs/WalCheckpointer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine {

class SqlitePreferenceStore final : public CachedPreferenceStore {
public:
    static constexpr std::chrono::milliseconds DefaultCheckpointInterval{2000};

    // Opens or creates the file at `path`, creating its directories, and loads every value.
    explicit SqlitePreferenceStore(std::filesystem::path path,
                                   std::chrono::milliseconds checkpointInterval = DefaultCheckpointInterval);
    // Writes what is pending, checkpoints the whole log into the file and closes it.
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // The outbox: a second table in the same file, outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT),
    // for rows that have to reach a server and must not be lost on the way (the analytics events). A row
    // appended in a frame is written in the same transaction as the frame's sets and dropped with them by
    // a rollback; DeleteAll leaves the outbox alone. A sender reads the rows on a connection of its own and
    // hands back, through ReleaseOutboxThrough (on this store's thread), the highest seq it is done with;
    // this store deletes those rows with its next write, so that it stays the only writer of the file.
    // False when the file could not be opened: appends and releases are then ignored.
    bool HasOutbox() const { return _db != nullptr; }
    void AppendToOutbox(std::string body);
    void ReleaseOutboxThrough(std::int64_t seq);

private:
    std::optional<std::string> Persist(const Batch& batch) override;
    bool Open();
    std::string Failure(int resultCode);

    const std::filesystem::path _path;
    SqliteConnection _db;  // null when the file could not be opened: the game plays without saving
    SqliteStatement _begin, _commit, _rollback, _deleteAll, _upsert, _outboxAppend, _outboxRelease;
    std::unique_ptr<WalCheckpointer> _checkpointer;
    std::string _lastFailure;
};

}  // namespace Engine
