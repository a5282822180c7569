#include "engine/prefs/SqlitePreferenceStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>
#include <thread>

#include "base/Log.h"
#include "engine/prefs/WebStorage.h"

namespace Engine {
namespace {

// Waiting for another process at open is fine (no frame runs yet); writes wait only for a log past twice
// its bound (BoundLog).
constexpr int OpenBusyTimeoutMs = 1000;
// Past twice the bound the disk is not keeping up with the game: the truncating commit waits for the round
// of the checkpointer in progress, and this long at most for the readers of another tool.
constexpr int OverBoundBusyTimeoutMs = 2000;
// How often a commit tries again while the checkpointer starts the log over (one page and a sync), a
// sleep apart: far longer than that takes on a disk that works.
constexpr int MaxRestartWaits = 20000;

// A disk without room, or a write refused (a file that may grow no further reaches SQLite as one: EFBIG).
bool IsNoRoom(int resultCode) { return (resultCode & 0xff) == SQLITE_FULL || resultCode == SQLITE_IOERR_WRITE; }

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The check lists its findings on several lines; a report is one line, and the first findings tell enough.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    constexpr std::size_t MaxLength = 200;
    // A 500-byte text comes out as 203 bytes, the dots included.
    if (text.size() > MaxLength) text = text.substr(0, MaxLength) + "...";
    return text;
}

// The outcome of one attempt to open and load the file.
struct Opening {
    SqliteConnection db;
    CachedPreferenceStore::ValueMap values;
    // Set only for corruption codes, which make Open move the file aside; any other error leaves
    // the file where it is.
    bool damaged = false;
    std::string error;        // empty on success
    std::string journalMode;  // as the database reports it after asking for "wal"
};

// Runs `sql`, handing each row to `onRow`; returns the SQLite result code (SQLITE_DONE when all went well).
template <class OnRow>
int Run(sqlite3* db, const char* sql, OnRow onRow) {
    SqliteStatement statement = PrepareSqlite(db, sql);
    // No statement means the text did not compile, so the code comes from the connection.
    if (!statement) return sqlite3_errcode(db);
    int resultCode;
    while ((resultCode = sqlite3_step(statement.get())) == SQLITE_ROW) onRow(statement.get());
    return resultCode;
}

int Run(sqlite3* db, const char* sql) {
    return Run(db, sql, [](sqlite3_stmt*) {});
}

// The view points into SQLite's own buffer and dies with the next step or finalize, so callers
// copy what they keep. NULL reads as empty.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

CachedPreferenceStore::Value ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(statement, column);
            // A stored 3000000000 does not fit an int and loads as monostate instead of wrapping
            // to a wrong number.
            if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int>(value);
            return std::monostate{};
        }
        case SQLITE_TEXT:
            return std::string(ColumnText(statement, column));
        default:
            return std::monostate{};
    }
}

Opening OpenAndLoad(const std::filesystem::path& path) {
    Opening opening;
    int resultCode = SQLITE_OK;
    opening.db = OpenSqlite(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, resultCode);
    sqlite3* db = opening.db.get();
    const auto fail = [&](int code, std::string what) {
        opening.damaged = IsDamage(code);
        opening.error = std::move(what);
        // A sound file may be closed as usual, so that SQLite removes the companions it made on the way.
        if (!opening.damaged && db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return std::move(opening);
    };
    if (resultCode != SQLITE_OK) return fail(resultCode, db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    // SQLite opens a file it may not write for reading instead, and would then make its -wal and -shm
    // with the file's permissions: read-only companions that outlive the cause. Not this way, then.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    sqlite3_extended_result_codes(db, 1);
    // Until the file has proved sound, closing must neither checkpoint its log into it nor delete the log:
    // a damaged file goes aside with its log as they are.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, OpenBusyTimeoutMs);

    // A damaged file opens; its damage shows at the first statement or in the check.
    // Asking for the log is not getting it (an in-memory database, a file system without shared memory):
    // the pragma answers with the mode now in force.
    resultCode = Run(db, "PRAGMA journal_mode=WAL",
                     [&](sqlite3_stmt* row) { opening.journalMode = ColumnText(row, 0); });
    if (resultCode != SQLITE_DONE) return fail(resultCode, sqlite3_errmsg(db));
    for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0"}) {
        if ((resultCode = Run(db, sql)) != SQLITE_DONE) return fail(resultCode, sqlite3_errmsg(db));
    }
    std::string check;
    resultCode = Run(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (check.empty()) check = ColumnText(row, 0);
    });
    if (resultCode != SQLITE_DONE) return fail(resultCode, sqlite3_errmsg(db));
    if (check != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + OneLine(check));

    if ((resultCode = Run(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")) != SQLITE_DONE)
        return fail(resultCode, sqlite3_errmsg(db));
    if ((resultCode = Run(db, "CREATE TABLE IF NOT EXISTS outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "body TEXT NOT NULL)")) != SQLITE_DONE)
        return fail(resultCode, sqlite3_errmsg(db));
    resultCode = Run(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* row) {
        opening.values.insert_or_assign(std::string(ColumnText(row, 0)), ColumnValue(row, 1));
    });
    if (resultCode != SQLITE_DONE) return fail(resultCode, sqlite3_errmsg(db));

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, 0);
    return opening;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    // += appends without a separator, giving "prefs.sqlite3-wal", where / would name a file inside
    // a directory.
    result += suffix;
    return result;
}

// The file as an SQLite URI with `query`: the characters a URI reserves are escaped.
std::string FileUri(const std::filesystem::path& path, std::string_view query) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// Reads every value of a file that cannot be written, creating nothing beside it. With no log to read
// (the usual case: a closed store leaves none) the file is immutable to this connection, which needs
// no -shm; a read-only folder allows nothing else. A log left by a crash holds the last frames: it is read
// with mode=ro, which needs a -shm, and one made for that is removed again.
bool LoadReadOnly(const std::filesystem::path& path, CachedPreferenceStore::ValueMap& values, std::string& error) {
    std::error_code ignored;
    const std::filesystem::path log = WithSuffix(path, "-wal"), shm = WithSuffix(path, "-shm");
    const auto logSize = std::filesystem::file_size(log, ignored);
    const bool readLog = !ignored && logSize > 0;
    const bool hadShm = std::filesystem::exists(shm, ignored);
    {
        int resultCode = SQLITE_OK;
        SqliteConnection db = OpenSqlite(FileUri(path, readLog ? "mode=ro" : "immutable=1").c_str(),
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, resultCode);
        if (resultCode != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(resultCode);
            return false;
        }
        bool hasTable = false;
        resultCode = Run(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                         [&](sqlite3_stmt*) { hasTable = true; });
        if (resultCode == SQLITE_DONE && hasTable) {
            resultCode = Run(db.get(), "SELECT key, value FROM prefs", [&](sqlite3_stmt* row) {
                values.insert_or_assign(std::string(ColumnText(row, 0)), ColumnValue(row, 1));
            });
        }
        if (resultCode != SQLITE_DONE) {
            error = sqlite3_errmsg(db.get());
            values.clear();
        }
    }
    if (readLog && !hadShm) std::filesystem::remove(shm, ignored);
    return error.empty();
}

// "<file>.corrupt-20261223-113000" (for `kind` "corrupt"), with "-2", "-3"... when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path, const std::string& kind) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ("." + kind + "-%Y%m%d-%H%M%S").c_str(), &local);
    std::filesystem::path aside = WithSuffix(path, stamp);
    for (int n = 2; std::filesystem::exists(aside) || std::filesystem::exists(WithSuffix(aside, "-wal")); ++n)
        aside = WithSuffix(path, std::string(stamp) + "-" + std::to_string(n));
    return aside;
}

// Moves the file and its companions aside. A companion left behind would be read as part of the fresh file.
std::error_code MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside) {
    std::error_code error;
    // The database goes first: if this rename fails, nothing has moved yet.
    std::filesystem::rename(path, aside, error);
    if (error) return error;
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(path, companion);
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, WithSuffix(aside, companion), error);
        if (error) return error;
    }
    return {};
}

// The folder is made before the lock, whose file lives in it.
const std::filesystem::path& WithFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    return path;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, std::chrono::milliseconds checkpointInterval)
    : _path(std::move(path)), _checkpointInterval(checkpointInterval), _lock(WithFolder(_path)) {
    if (!Open()) return;
    _checkpointer = std::make_unique<WalCheckpointer>(_path, checkpointInterval, MaxLogBytes);
    WebStoreOpened(this);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (FileMoved()) SaveAfresh();
    Flush();
    if (_wholeStateUnwritten) Persist(Batch{});
    if ((HasUnsavedChanges() || _wholeStateUnwritten) && !_unsavedReported)
        LogFormat(LogLevel::Warning, "could not save preferences to %s; the changes since the last save are lost",
                  _lastFailure.c_str());
    _checkpointer.reset();
    if (!_db) return;
    WebStoreClosed(this);
    sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    WebStoreChanged();
}

void SqlitePreferenceStore::CheckpointLog() {
    if (!_db) return;
    if (sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        return;
    _logFrames = 0;
}

std::optional<std::string> SqlitePreferenceStore::ReportUnsaved() {
    if (FileMoved()) SaveAfresh();
    Flush();
    if (_wholeStateUnwritten) Persist(Batch{});
    std::optional<std::string> report;
    if (IsHeldByAnotherGame()) {
        report = "nothing was saved to " + _path.string() + ": another game has it open";
    } else if (!_notWritable.empty()) {
        report = "progress was not saved: " + _path.string() + " could not be opened for writing (" + _notWritable + ")";
    } else if (HasUnsavedChanges() || _wholeStateUnwritten) {
        report = "progress since the last save was not saved to " + _lastFailure;
    }
    if (report) _unsavedReported = true;
    return report;
}

bool SqlitePreferenceStore::Open() {
    if (_lock.HeldElsewhere()) return false;
    // Tabs share one IndexedDB and hold no file locks on each other's memory: the page tells.
    if (WebStoreHeldByAnotherTab()) {
        OpenReadOnly("the game is open in another tab");
        return false;
    }
    const char* const name = _path.c_str();
    // A FIFO, a socket or a device there would hold the game at the first read; a folder SQLite refuses.
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(_path, statusError);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status)) {
        _notWritable = "not a regular file";
        LogFormat(LogLevel::Warning, "could not open preferences file %s (%s); playing without saving", name,
                  _notWritable.c_str());
        return false;
    }

    Opening opening = OpenAndLoad(_path);
    if (opening.damaged) {
        opening.db.reset();
        const std::filesystem::path aside = AsideName(_path, "corrupt");
        if (const std::error_code moveError = MoveAside(_path, aside)) {
            LogFormat(LogLevel::Warning,
                      "preferences file %s is damaged (%s) and could not be moved aside (%s); "
                      "playing without saving",
                      name, opening.error.c_str(), moveError.message().c_str());
            _notWritable = "damaged: " + opening.error;
            return false;
        }
        LogFormat(LogLevel::Warning, "preferences file %s is damaged (%s); moved it to %s and started afresh",
                  name, opening.error.c_str(), aside.c_str());
        opening = OpenAndLoad(_path);
    }
    if (!opening.error.empty()) {
        opening.db.reset();
        OpenReadOnly(opening.error);
        return false;
    }

    sqlite3* db = opening.db.get();
    // The log's header is written and synced now rather than by the first frame's commit; from here on
    // the checkpointer starts the log over (WalCheckpointer.h). This is also the first write: a disk with
    // no room for the log refuses it here, and the game plays on read-only rather than failing every frame.
    if (opening.journalMode == "wal") {
        std::string refused;
        if (Run(db, "BEGIN IMMEDIATE") != SQLITE_DONE || !WalCheckpointer::WriteOnePage(db) ||
            Run(db, "COMMIT") != SQLITE_DONE) {
            refused = sqlite3_errmsg(db);
            Run(db, "ROLLBACK");
        }
        if (!refused.empty()) {
            opening.db.reset();
            OpenReadOnly(refused);
            return false;
        }
    }
    _begin = PrepareSqlite(db, "BEGIN IMMEDIATE");
    _commit = PrepareSqlite(db, "COMMIT");
    _rollback = PrepareSqlite(db, "ROLLBACK");
    _deleteAll = PrepareSqlite(db, "DELETE FROM prefs");
    _upsert = PrepareSqlite(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    _outboxAppend = PrepareSqlite(db, "INSERT INTO outbox(body) VALUES(?1)");
    _outboxRelease = PrepareSqlite(db, "DELETE FROM outbox WHERE seq <= ?1");
    // The store's own rows are numbered without gaps, so these are all but the newest ?1; rows of another
    // tool can only make fewer stay.
    _outboxTrim = PrepareSqlite(db, "DELETE FROM outbox WHERE seq <= (SELECT max(seq) FROM outbox) - ?1");
    if (!_begin || !_commit || !_rollback || !_deleteAll || !_upsert || !_outboxAppend || !_outboxRelease ||
        !_outboxTrim) {
        LogFormat(LogLevel::Warning, "could not open preferences file %s (%s); playing without saving", name,
                  sqlite3_errmsg(db));
        _notWritable = sqlite3_errmsg(db);
        return false;
    }
    if (opening.journalMode != "wal")
        LogFormat(LogLevel::Warning,
                  "preferences file %s cannot use the write-ahead log (journal mode \"%s\"); "
                  "saving on, but a crash may cost more than the frame in progress",
                  name, opening.journalMode.c_str());
    // The log file shrinks back to this whenever it starts over.
    Run(db, ("PRAGMA journal_size_limit=" + std::to_string(MaxLogBytes)).c_str());
    Run(db, "PRAGMA page_size", [&](sqlite3_stmt* row) { _pageSize = sqlite3_column_int64(row, 0); });
    sqlite3_wal_hook(db, &SqlitePreferenceStore::OnLogWritten, this);
    sqlite3_busy_handler(db, &SqlitePreferenceStore::OnBusy, this);
    _db = std::move(opening.db);
    LoadCached(std::move(opening.values));
    return true;
}

void SqlitePreferenceStore::OpenReadOnly(const std::string& whyNotWritable) {
    _notWritable = whyNotWritable;
    ValueMap values;
    std::string readError;
    if (!LoadReadOnly(_path, values, readError)) {
        LogFormat(LogLevel::Warning, "could not open preferences file %s (%s); playing without saving",
                  _path.c_str(), whyNotWritable.c_str());
        return;
    }
    LogFormat(LogLevel::Warning,
              "preferences file %s cannot be written (%s); playing on with the progress it holds, "
              "but progress will not be saved",
              _path.c_str(), whyNotWritable.c_str());
    LoadCached(std::move(values));
}

std::int64_t SqlitePreferenceStore::LogBytes() const {
    return _logFrames == 0 ? 0 : 32 + static_cast<std::int64_t>(_logFrames) * (24 + _pageSize);
}

int SqlitePreferenceStore::OnLogWritten(void* store, sqlite3*, const char*, int frames) {
    static_cast<SqlitePreferenceStore*>(store)->_logFrames = frames;
    return SQLITE_OK;
}

// The checkpointer's rounds copy the log and start it over once it passes its bound (WalCheckpointer.h);
// a commit only tells it that it wrote, and asks for a round past the bound. Past twice the bound (the
// disk is not keeping up, or the game writes without a pause) the commit waits for the round in progress
// and truncates the log itself, waiting this long at most for the readers of another tool.
void SqlitePreferenceStore::BoundLog() {
    if (!_checkpointer) return;
    _checkpointer->Committed();
    const std::int64_t bound = _checkpointer->LogBound();
    if (LogBytes() <= bound) return;
    if (LogBytes() <= 2 * bound) {
        _checkpointer->AskRound();
        return;
    }
    TruncateLog();
}

// Waits for the checkpointer's round in progress, ends its hold and copies the whole log into the file,
// emptying it; this long at most for the readers of another tool.
bool SqlitePreferenceStore::TruncateLog() {
    if (!_checkpointer) return false;
    const std::unique_lock<std::mutex> noRound = _checkpointer->WaitForRound();
    _checkpointer->LetGo();
    sqlite3_busy_timeout(_db.get(), OverBoundBusyTimeoutMs);
    const int resultCode = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_handler(_db.get(), &SqlitePreferenceStore::OnBusy, this);
    if (resultCode != SQLITE_OK) return false;
    _logFrames = 0;
    return true;
}

// A commit finds the write lock taken only by another connection of this process (no other process gets
// at the file: SqliteHandles.h), or by the checkpointer for the moment it takes to start the log over:
// that one is waited for, the other is a failed write tried again later. A commit that began before a
// restart ended read the log as it was before: refused for that, it tries once more per restart.
int SqlitePreferenceStore::OnBusy(void* store, int tries) {
    auto* self = static_cast<SqlitePreferenceStore*>(store);
    const WalCheckpointer* checkpointer = self->_checkpointer.get();
    if (!checkpointer || tries >= MaxRestartWaits) return 0;
    if (!checkpointer->Restarting()) {
        const unsigned restarts = checkpointer->Restarts();
        if (restarts == self->_restartsAtBegin) return 0;
        self->_restartsAtBegin = restarts;
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    return 1;
}

std::optional<std::string> SqlitePreferenceStore::Persist(const Batch& batch) {
    if (_db && _checkpointer && _checkpointer->FileMoved()) SaveAfresh();
    if (!_db) return std::nullopt;
    std::optional<std::string> failure = Write(batch);
    // The log's frames are all in the file once it is copied: emptied, the log has its room again.
    if (failure && IsNoRoom(_lastFailureCode) && TruncateLog()) failure = Write(batch);
    return failure;
}

std::optional<std::string> SqlitePreferenceStore::Write(const Batch& batch) {
    const auto step = [](sqlite3_stmt* statement) {
        const int resultCode = sqlite3_step(statement);
        sqlite3_reset(statement);
        return resultCode;
    };

    if (_checkpointer) _restartsAtBegin = _checkpointer->Restarts();
    int resultCode = step(_begin.get());
    if (resultCode != SQLITE_DONE) return Failure(resultCode);
    if (batch.deleteAll && (resultCode = step(_deleteAll.get())) != SQLITE_DONE) return Failure(resultCode);
    if (_wholeStateUnwritten) {
        for (const auto& [key, value] : Values())
            if ((resultCode = Upsert(key, value)) != SQLITE_DONE) return Failure(resultCode);
        const SqliteStatement carry = PrepareSqlite(_db.get(), "INSERT OR IGNORE INTO outbox(seq, body) VALUES(?1, ?2)");
        if (!carry) return Failure(sqlite3_errcode(_db.get()));
        for (const auto& [seq, body] : _carriedOutbox) {
            sqlite3_bind_int64(carry.get(), 1, seq);
            sqlite3_bind_text64(carry.get(), 2, body.data(), body.size(), SQLITE_STATIC, SQLITE_UTF8);
            if ((resultCode = step(carry.get())) != SQLITE_DONE) return Failure(resultCode);
        }
    }
    for (const auto& [key, value] : batch.sets) {
        if ((resultCode = Upsert(key, value)) != SQLITE_DONE) return Failure(resultCode);
    }
    for (const std::string& body : batch.outboxAppends) {
        sqlite3_bind_text64(_outboxAppend.get(), 1, body.data(), body.size(), SQLITE_STATIC, SQLITE_UTF8);
        resultCode = step(_outboxAppend.get());
        sqlite3_clear_bindings(_outboxAppend.get());
        if (resultCode != SQLITE_DONE) return Failure(resultCode);
    }
    if (batch.outboxReleaseThrough > 0) {
        sqlite3_bind_int64(_outboxRelease.get(), 1, batch.outboxReleaseThrough);
        if ((resultCode = step(_outboxRelease.get())) != SQLITE_DONE) return Failure(resultCode);
    }
    std::size_t dropped = 0;
    if (!batch.outboxAppends.empty() && _outboxLimit > 0) {
        sqlite3_bind_int64(_outboxTrim.get(), 1, static_cast<sqlite3_int64>(_outboxLimit));
        if ((resultCode = step(_outboxTrim.get())) != SQLITE_DONE) return Failure(resultCode);
        dropped = static_cast<std::size_t>(sqlite3_changes(_db.get()));
    }
    if ((resultCode = step(_commit.get())) != SQLITE_DONE) return Failure(resultCode);
    _wholeStateUnwritten = false;
    _carriedOutbox.clear();
    if (dropped > 0 && _onOutboxDropped) _onOutboxDropped(dropped);
    BoundLog();
    WebStoreChanged();
    return std::nullopt;
}

int SqlitePreferenceStore::Upsert(const std::string& key, const Value& value) {
    sqlite3_stmt* upsert = _upsert.get();
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert, 2, *number);
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text64(upsert, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else {
        sqlite3_bind_null(upsert, 2);
    }
    const int resultCode = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);  // the bound texts belong to the caller
    return resultCode;
}

void SqlitePreferenceStore::BoundOutbox(std::size_t limit, std::function<void(std::size_t)> onDropped) {
    _outboxLimit = std::max<std::size_t>(limit, 1);
    _onOutboxDropped = std::move(onDropped);
}

void SqlitePreferenceStore::AppendToOutbox(std::string body) {
    if (!_db) return;
    ChangeBatch([&](Batch& batch) { batch.outboxAppends.push_back(std::move(body)); });
}

void SqlitePreferenceStore::ReleaseOutboxThrough(std::int64_t seq) {
    if (!_db || seq <= 0) return;
    // Keeps the highest seq: releasing 7 and then 5 before the next write still releases through
    // 7.
    ChangeBatch([&](Batch& batch) { batch.outboxReleaseThrough = std::max(batch.outboxReleaseThrough, seq); });
}

// Undoes what the failed transaction wrote, so the batch is written whole or not at all.
std::string SqlitePreferenceStore::Failure(int resultCode) {
    _lastFailureCode = resultCode;
    if (!sqlite3_get_autocommit(_db.get())) {
        sqlite3_step(_rollback.get());
        sqlite3_reset(_rollback.get());
    }
    _lastFailure = _path.string() + " (" + sqlite3_errstr(resultCode) + ")";
    return _lastFailure;
}

bool SqlitePreferenceStore::FileMoved() const {
#ifdef __EMSCRIPTEN__
    return false;  // the files are in memory, the game's alone
#else
    int moved = 0;
    return _db && sqlite3_file_control(_db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
#endif
}

// The game's progress is all in memory: it goes whole to a fresh file at the path, with the outbox's rows
// read from the old file while it is still open. The old log is copied into the old file as the
// connection closes, and must not stay beside the new one: opening that, SQLite would apply it there.
void SqlitePreferenceStore::SaveAfresh() {
    Run(_db.get(), "SELECT seq, body FROM outbox ORDER BY seq", [&](sqlite3_stmt* row) {
        _carriedOutbox.emplace_back(sqlite3_column_int64(row, 0), std::string(ColumnText(row, 1)));
    });
    const std::filesystem::path log = WithSuffix(_path, "-wal");
    struct stat oldLog {};
    const bool hadLog = ::stat(log.c_str(), &oldLog) == 0;

    _checkpointer.reset();
    for (SqliteStatement* statement : {&_begin, &_commit, &_rollback, &_deleteAll, &_upsert, &_outboxAppend,
                                       &_outboxRelease, &_outboxTrim})
        statement->reset();
    _db.reset();
    _logFrames = 0;
    struct stat leftLog {};
    std::error_code ignored;
    if (hadLog && ::stat(log.c_str(), &leftLog) == 0 && leftLog.st_dev == oldLog.st_dev &&
        leftLog.st_ino == oldLog.st_ino)
        std::filesystem::remove(log, ignored);

    if (std::filesystem::exists(_path, ignored)) {
        const std::filesystem::path aside = AsideName(_path, "replaced");
        const std::error_code moveError = MoveAside(_path, aside);
        const std::string replacement = moveError ? "could not move the replacement aside: " + moveError.message()
                                                  : "moved the replacement to " + aside.string();
        LogFormat(LogLevel::Warning,
                  "preferences file %s was replaced while the game ran; %s, and saving the game's progress there "
                  "afresh",
                  _path.c_str(), replacement.c_str());
    } else {
        LogFormat(LogLevel::Warning,
                  "preferences file %s was removed while the game ran; saving the game's progress to a fresh file "
                  "there",
                  _path.c_str());
    }
    ValueMap values = Values();
    WithFolder(_path);
    const bool opened = Open();
    LoadCached(std::move(values));  // what the fresh file holds is the game's, not the other way round
    if (!opened) return;
    _wholeStateUnwritten = true;
    _checkpointer = std::make_unique<WalCheckpointer>(_path, _checkpointInterval, MaxLogBytes);
}

}  // namespace Engine
