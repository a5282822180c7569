#pragma once
// Owning handles for SQLite connections and statements.
#include <sqlite3.h>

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

// Opens `path` (a C string) with one connection per thread in mind; the handle is returned even on
// failure, so that its error message can be read.
inline SqliteConnection OpenSqlite(const char* path, int flags, int& resultCode) {
    sqlite3* db = nullptr;
    resultCode = sqlite3_open_v2(path, &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    return SqliteConnection(db);
}

// Null when the text does not compile; sqlite3_errmsg tells why.
inline SqliteStatement PrepareSqlite(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return SqliteStatement(statement);
}

}  // namespace Engine
