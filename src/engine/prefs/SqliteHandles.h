#pragma once
// Owning handles for SQLite connections and statements.
#include <sqlite3.h>

#include "engine/prefs/OneWriteLogVfs.h"

#include <memory>

namespace Engine {

struct SqliteConnectionCloser {
    // close_v2 so that a statement finalised later still closes the connection.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;

struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

// Writable connections share one process's hold on the file (SQLite's "unix-excl"): the first lock takes
// the whole file for this process, and from then on the connections of this process (the store's, its
// checkpointer's, the outbox sender's) lock each other in memory, with no system call, and share the log's
// index in memory rather than in a -shm file. That is most of a frame's commit saved; the price is that no
// other process may open the file while the game has it (no other game may anyway, StoreLock.h), so
// another tool reads it once the game is closed. Every writable connection of this process to the file
// must come from here: one of another kind would lock the file for real and undo this process's hold.
// Over that, each frame of the log goes out in one write (OneWriteLogVfs.h).
// In the browser the files are in memory and locks cost nothing.
inline const char* WritableVfs() {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    return nullptr;
#else
    static const char* const name = OneWriteLogVfs("unix-excl");
    return name;
#endif
}

// Opens `path` (a C string) with one connection per thread in mind; the handle is returned even on
// failure, so that its error message can be read.
inline SqliteConnection OpenSqlite(const char* path, int flags, int& resultCode) {
    sqlite3* db = nullptr;
    const char* vfs = (flags & SQLITE_OPEN_READWRITE) != 0 ? WritableVfs() : nullptr;
    resultCode = sqlite3_open_v2(path, &db, flags | SQLITE_OPEN_NOMUTEX, vfs);
    return SqliteConnection(db);
}

// Null when the text does not compile; sqlite3_errmsg tells why.
inline SqliteStatement PrepareSqlite(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return SqliteStatement(statement);
}

}  // namespace Engine
