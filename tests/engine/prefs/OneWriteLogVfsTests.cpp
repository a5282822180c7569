#include "engine/prefs/OneWriteLogVfs.h"

#include "SqliteFile.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::SqliteFile;
using Testing::TempDirectory;

// What the log on disk holds, as a crash would leave it: the file and its log copied while the writer
// still has them open, then opened elsewhere, so that SQLite rebuilds the log's index from the frames
// themselves and drops every commit whose frames are not whole and in order.
std::vector<std::vector<std::string>> AfterACrash(const std::filesystem::path& path, const std::filesystem::path& copy) {
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(path.string() + "-wal", copy.string() + "-wal",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(copy.string() + "-shm");
    SqliteFile file(copy);
    std::vector<std::vector<std::string>> rows = file.Query("PRAGMA quick_check");
    for (auto& row : file.Query("SELECT k, length(v), substr(v, 1, 8) FROM t ORDER BY k")) rows.push_back(row);
    return rows;
}

struct Commit {
    const char* name;
    const char* sql;
};

// One after the other on one log: each is on disk, whole, once its commit returns.
const Commit Commits[] = {
    {"OnePage", "INSERT OR REPLACE INTO t VALUES(1, 'one page')"},
    {"ManyPages", "INSERT OR REPLACE INTO t VALUES(2, printf('%.*c', 30000, 'm'))"},
    {"RolledBackThenOnePage", "BEGIN; INSERT INTO t VALUES(3, 'gone'); ROLLBACK; "
                              "INSERT OR REPLACE INTO t VALUES(1, 'again')"},
    {"AfterTheLogStartsOver", "PRAGMA wal_checkpoint(TRUNCATE); INSERT OR REPLACE INTO t VALUES(4, 'fresh log')"},
    {"ShrinkingPages", "UPDATE t SET v = 'short' WHERE k = 2"},
};

TEST(OneWriteLogVfsTest, EveryCommitIsWholeOnDiskWhenItReturns) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's store writes through SQLite's own VFS";
#endif
    TempDirectory directory;
    const std::filesystem::path path = directory / "db.sqlite3", copy = directory / "copy.sqlite3";
    const char* vfs = OneWriteLogVfs("unix");
    ASSERT_STRNE(vfs, "unix");
    EXPECT_STREQ(OneWriteLogVfs("unix"), vfs);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                               "CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    SqliteFile reference(":memory:");  // the same commits, kept by SQLite alone
    ASSERT_EQ(reference.Exec("CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)"), SQLITE_OK);
    for (const Commit& commit : Commits) {
        SCOPED_TRACE(commit.name);
        ASSERT_EQ(sqlite3_exec(db, commit.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        ASSERT_EQ(reference.Exec(commit.sql), SQLITE_OK);
        std::vector<std::vector<std::string>> expected{{"ok"}};
        for (auto& row : reference.Query("SELECT k, length(v), substr(v, 1, 8) FROM t ORDER BY k"))
            expected.push_back(row);
        EXPECT_EQ(AfterACrash(path, copy), expected);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal"));  // closed as SQLite closes its own
}

}  // namespace
}  // namespace Engine
