/*
 * Hands out queued events from the outbox table of an SQLite file and keeps the device id in a
 * table of its own. The reader deletes no rows: Peek selects those after a mark held in memory,
 * and Done moves that mark forward. The mark is atomic, so another thread can read how far sending
 * has come. LoadOrCreateDeviceId opens a separate connection just for its call and takes new ids
 * from RandomHexId.
 */
#include "engine/analytics/SqliteOutboxReader.h"

#include <cstdio>
#include <mutex>
#include <random>

#include "base/Log.h"

namespace Engine::Analytics {
namespace {

// Reads wait a little for a writer's recovery or a checkpoint; they run on the sender's thread only.
constexpr int ReaderBusyTimeoutMs = 1000;

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size, so that the byte count is that of the UTF-8 form. The
    // view lasts only until the statement is stepped, reset or finalized; a NULL column gives an
    // empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

}  // namespace

SqliteOutboxReader::SqliteOutboxReader(const std::filesystem::path& file) {
    int resultCode = SQLITE_OK;
    _db = OpenSqlite(file.c_str(), SQLITE_OPEN_READWRITE, resultCode);
    if (resultCode != SQLITE_OK) {
        // The open can fail without leaving a connection to ask, so the text then comes from the
        // result code.
        _error = _db ? sqlite3_errmsg(_db.get()) : sqlite3_errstr(resultCode);
        return;
    }
    sqlite3_busy_timeout(_db.get(), ReaderBusyTimeoutMs);
    SqliteStatement peek = PrepareSqlite(_db.get(), "SELECT seq, body FROM outbox WHERE seq > ?1 ORDER BY seq LIMIT ?2");
    // A file without an outbox table ends here too. _peek stays null, and Peek then returns no
    // rows.
    if (!peek) {
        _error = sqlite3_errmsg(_db.get());
        return;
    }
    _peek = std::move(peek);
}

std::vector<OutboxRow> SqliteOutboxReader::Peek(std::size_t maxRows, std::size_t maxBytes) {
    std::vector<OutboxRow> batch;
    if (!_peek) return batch;
    sqlite3_stmt* peek = _peek.get();
    // Binding needs a statement that has been reset, which the end of each call sees to. Left
    // unreset, it would also hold its read transaction open between batches.
    sqlite3_bind_int64(peek, 1, DoneThrough());
    sqlite3_bind_int64(peek, 2, static_cast<sqlite3_int64>(maxRows));
    std::size_t bytes = 0;
    while (sqlite3_step(peek) == SQLITE_ROW) {
        const std::string_view body = ColumnText(peek, 1);
        // The row that does not fit is not lost: the mark has not passed it, so a later Peek reads
        // it again.
        if (!FitsInBatch(batch.size(), bytes, body.size(), maxRows, maxBytes)) break;
        bytes += body.size();
        // The body is copied because the next step invalidates the view.
        batch.push_back({sqlite3_column_int64(peek, 0), std::string(body)});
    }
    // A read that failed half-way hands out what it read; the rest comes with the next batch.
    sqlite3_reset(peek);
    return batch;
}

void SqliteOutboxReader::Done(std::int64_t seq) {
    // The mark never moves back: Done(5) after Done(9) leaves 9. Check and store are two steps, so
    // Done must be called from one thread only.
    if (seq > DoneThrough()) _doneThrough.store(seq, std::memory_order_release);
}

std::string RandomHexId() {
    // One generator for the process, seeded from the system: ids must differ across processes and devices.
    static std::mutex mutex;
    static std::mt19937_64 random = [] {
        std::random_device device;
        // Eight words from the system feed the seed; a single 32-bit one would allow only 2^32
        // different sequences of ids.
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t high, low;
    {
        // The generator is not thread-safe, so both draws are made under the lock.
        std::lock_guard lock(mutex);
        high = random();
        low = random();
    }
    // Two numbers of 16 hex digits and the closing null; the zero padding keeps the length at 32.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

// Any failure puts a text in error and ends at the bottom, where a fresh id that is not stored is
// returned.
std::string LoadOrCreateDeviceId(const std::filesystem::path& file) {
    int resultCode = SQLITE_OK;
    SqliteConnection db = OpenSqlite(file.c_str(), SQLITE_OPEN_READWRITE, resultCode);
    sqlite3* connection = db.get();
    std::string id, error;
    const auto failed = [&](int code) {
        error = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
        return true;
    };
    if (resultCode != SQLITE_OK) {
        failed(resultCode);
    } else {
        // Lets a second process wait for the first one's write lock at BEGIN IMMEDIATE, for up to
        // 1000 ms; it then finds the stored id.
        sqlite3_busy_timeout(connection, ReaderBusyTimeoutMs);
        // One transaction, so that two processes starting together agree on one id.
        if (sqlite3_exec(connection, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS analytics_device(id TEXT NOT NULL)",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            failed(SQLITE_ERROR);
        } else {
            SqliteStatement select = PrepareSqlite(connection, "SELECT id FROM analytics_device LIMIT 1");
            if (select && sqlite3_step(select.get()) == SQLITE_ROW) id = ColumnText(select.get(), 0);
            // The id has been copied, so the statement can go; this ends its read before the table
            // is rewritten.
            select.reset();
            bool ok = true;
            // Covers a new, empty table as well as a stored id that is too short: "abc" is
            // replaced. The DELETE comes first so that one row remains.
            if (id.size() < 5) {
                id = RandomHexId();
                SqliteStatement insert = PrepareSqlite(connection, "DELETE FROM analytics_device");
                ok = insert && sqlite3_step(insert.get()) == SQLITE_DONE;
                if (ok) insert = PrepareSqlite(connection, "INSERT INTO analytics_device(id) VALUES(?1)");
                if (ok && insert) {
                    sqlite3_bind_text(insert.get(), 1, id.c_str(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                    ok = sqlite3_step(insert.get()) == SQLITE_DONE;
                } else {
                    ok = false;
                }
            }
            if (ok) ok = sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!ok) {
                // The message is read before the ROLLBACK, which would replace it on the
                // connection.
                failed(SQLITE_ERROR);
                sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
    }
    if (!error.empty()) {
        LogFormat(LogLevel::Warning,
                  "could not keep the analytics device id in %s (%s); using a new one for this run",
                  file.c_str(), error.c_str());
        return RandomHexId();
    }
    return id;
}

}  // namespace Engine::Analytics
