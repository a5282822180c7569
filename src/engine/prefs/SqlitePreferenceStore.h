#pragma once
// The game's preference store: an SQLite file with the table prefs(key TEXT PRIMARY KEY, value), ints
// stored as integers and strings as text, so other tools read it as it is:
//   sqlite3 FILE "select value from prefs where key='MoneyBalance'"   ->   {"_value":350}
//
// Write-ahead log with synchronous NORMAL: a crash or a kill loses at most the frame in progress and the
// file stays readable. Where the log cannot be had, that is said once on stderr at open and the store
// saves on in the mode it got. Checkpoints run on a background thread, never on the frame path, which
// neither waits for them nor syncs the log (WalCheckpointer.h); a full one runs on close.
//
// One game per file: the store locks the file for its lifetime (StoreLock.h). A file another game holds is
// neither read nor written; the store then plays in memory, says nothing itself, and IsHeldByAnotherGame()
// tells the host, which refuses to start. Nor may another tool open the file while the game has it: the
// game's connections keep the log's index in memory (SqliteHandles.h); the tool reads it once the game ends.
//
// Bad storage never costs the game silently. A file that is not a database or is damaged is moved aside
// (renamed with a ".corrupt-<date>-<time>" suffix, its -wal and -shm with it), reported in one line on
// stderr, and the store starts fresh. A file that cannot be opened for writing (a read-only file or
// folder, a full disk) is opened read-only: every value is loaded, the game plays on with them in memory,
// and one line says that progress will not be saved; no -wal or -shm is made for it, so nothing that
// would stop later saves is left over once the cause is gone (a damaged read-only file stays as it is). A file that cannot be read either is reported and the game plays without
// saving, leaving the file alone. A failed write is handled as CachedPreferenceStore says.
//
// The log is kept within MaxLogBytes (WalCheckpointer.h), also when the game writes without a pause, and
// within a quarter of the disk's room; a commit that finds no room truncates the log and tries once more.
//
// A file removed or replaced while the game runs (found by the checkpointer's rounds, and at the end) is
// reported in one line; a replacement is moved aside (".replaced-<date>-<time>"), and the game's whole
// state, with the outbox's rows, goes to a fresh file at the path. The old log goes with the old file.
#include "base/CachedPreferenceStore.h"
#include "engine/prefs/SqliteHandles.h"
#include "engine/prefs/StoreLock.h"
#include "engine/prefs/WalCheckpointer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class SqlitePreferenceStore final : public CachedPreferenceStore {
public:
    static constexpr std::chrono::milliseconds DefaultCheckpointInterval{2000};
    // The write-ahead log's bound (also its journal_size_limit), kept within twice this at worst. A frame
    // adds a page or a few; SQLite's own automatic checkpoint would start at about half of this.
    // In a browser the log stays far smaller: every copy to IndexedDB empties it first (CheckpointLog).
    static constexpr std::int64_t MaxLogBytes = 8 << 20;

    // Opens or creates the file at `path`, creating its directories, and loads every value.
    explicit SqlitePreferenceStore(std::filesystem::path path,
                                   std::chrono::milliseconds checkpointInterval = DefaultCheckpointInterval);
    // Writes what is pending, checkpoints the whole log into the file and closes it.
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Another game holds the file: nothing was read and nothing will be written.
    bool IsHeldByAnotherGame() const { return _lock.HeldElsewhere(); }
    // Writes what is pending; then, when the file does not hold everything the game set (it was never
    // open for writing, or the last write failed), one line (without the game's name in front) saying what
    // was not saved and why. The store then says no more about it when it closes.
    std::optional<std::string> ReportUnsaved();

    // The outbox: a second table in the same file, outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT),
    // for rows that have to reach a server and must not be lost on the way (the analytics events). A row
    // appended in a frame is written in the same transaction as the frame's sets and dropped with them by
    // a rollback; DeleteAll leaves the outbox alone. A sender reads the rows on a connection of its own and
    // hands back, through ReleaseOutboxThrough (on this store's thread), the highest seq it is done with;
    // the store deletes those rows with the change it makes part of (the frame's write, or at once outside a
    // frame), so that it stays the only writer of the file.
    // Bounded: after BoundOutbox(limit, onDropped) a write that appends keeps only the newest `limit` rows
    // (at least one), deleting the oldest in the same transaction, and then tells `onDropped` how many went.
    // False when the file is not open for writing: appends and releases are then ignored.
    bool HasOutbox() const { return _db != nullptr; }
    void BoundOutbox(std::size_t limit, std::function<void(std::size_t dropped)> onDropped);
    void AppendToOutbox(std::string body);
    void ReleaseOutboxThrough(std::int64_t seq);

    // Copies the whole log into the file and empties it, when no reader is in the way (the browser's copy
    // to IndexedDB takes the files just after this).
    void CheckpointLog();

private:
    std::optional<std::string> Persist(const Batch& batch) override;
    std::optional<std::string> Write(const Batch& batch);
    int Upsert(const std::string& key, const Value& value);
    bool TruncateLog();
    bool FileMoved() const;
    void SaveAfresh();
    bool Open();
    void OpenReadOnly(const std::string& whyNotWritable);
    std::string Failure(int resultCode);
    static int OnLogWritten(void* store, sqlite3*, const char*, int frames);
    static int OnBusy(void* store, int tries);
    std::int64_t LogBytes() const;
    void BoundLog();

    const std::filesystem::path _path;
    const std::chrono::milliseconds _checkpointInterval;
    // First: no other game is between the lock and the file.
    const StoreLock _lock;
    SqliteConnection _db;  // null when the file is not open for writing: the game plays without saving
    SqliteStatement _begin, _commit, _rollback, _deleteAll, _upsert, _outboxAppend, _outboxRelease, _outboxTrim;
    std::unique_ptr<WalCheckpointer> _checkpointer;
    std::int64_t _pageSize = 4096;
    int _logFrames = 0;  // in the write-ahead log, as its last commit left it
    std::size_t _outboxLimit = 0;  // 0: unbounded
    std::function<void(std::size_t)> _onOutboxDropped;
    std::string _notWritable;  // why the file is not open for writing (empty when it is)
    std::string _lastFailure;
    int _lastFailureCode = SQLITE_OK;
    unsigned _restartsAtBegin = 0;  // the checkpointer's, as the commit in progress began
    // Set from a fresh file's opening until the game's whole state is in it: written with the next batch.
    bool _wholeStateUnwritten = false;
    std::vector<std::pair<std::int64_t, std::string>> _carriedOutbox;  // the old file's rows, for the fresh one
    bool _unsavedReported = false;
};

}  // namespace Engine
