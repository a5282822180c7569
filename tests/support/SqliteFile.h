#pragma once
// The preference file as another tool (the sqlite3 shell, say) sees it: a connection of its own, and the
// raw write-ahead log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

class SqliteFile {
public:
    explicit SqliteFile(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(_db);
    }
    ~SqliteFile() { sqlite3_close_v2(_db); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Returns the result code; does not fail the test by itself.
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

    struct Stored {
        std::string type;  // typeof(value)
        std::string text;  // the value as the shell prints it
        bool operator==(const Stored&) const = default;
    };
    std::optional<Stored> Value(std::string_view key) {
        std::vector<std::vector<std::string>> rows =
            Query("SELECT typeof(value), CAST(value AS TEXT) FROM prefs WHERE key = ?1", key);
        if (rows.empty()) return std::nullopt;
        return Stored{rows[0][0], rows[0][1]};
    }
    int RowCount() {
        std::vector<std::vector<std::string>> rows = Query("SELECT count(*) FROM prefs");
        return rows.empty() ? -1 : std::stoi(rows[0][0]);
    }

    // Every row of `sql` as texts, binding `parameter` (if given) to ?1.
    std::vector<std::vector<std::string>> Query(const char* sql, std::optional<std::string_view> parameter = {}) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
            return rows;
        }
        if (parameter) sqlite3_bind_text(statement, 1, parameter->data(), int(parameter->size()), SQLITE_TRANSIENT);
        int resultCode;
        while ((resultCode = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.emplace_back(text ? std::string(text, sqlite3_column_bytes(statement, column)) : "NULL");
            }
        }
        if (resultCode != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

// How many transactions the write-ahead log of `database` holds: one commit frame each. Valid as long as
// the log has not been restarted by a checkpoint.
inline int CountWalCommits(const std::filesystem::path& database) {
    std::ifstream log(database.string() + "-wal", std::ios::binary);
    const auto bigEndian = [](const unsigned char* bytes) {
        return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
               std::uint32_t(bytes[3]);
    };
    unsigned char header[32];
    if (!log.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    const std::uint32_t pageSize = bigEndian(header + 8);
    int commits = 0;
    unsigned char frame[24];
    while (log.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        // Frames left over from before a restart carry other salts.
        if (bigEndian(frame + 8) != bigEndian(header + 16) || bigEndian(frame + 12) != bigEndian(header + 20)) break;
        if (bigEndian(frame + 4) != 0) ++commits;  // the database size after a commit, 0 in other frames
        log.seekg(pageSize, std::ios::cur);
    }
    return commits;
}

}  // namespace Engine::Testing
