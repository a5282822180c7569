// The file itself: its format as other tools read it, when a frame lands in it, and checkpoints.
#include "engine/prefs/SqlitePreferenceStore.h"

#include "FileText.h"
#include "SqliteFile.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::CountWalCommits;
using Testing::SqliteFile;
using Testing::TempDirectory;
using Stored = SqliteFile::Stored;

// Long enough that no background checkpoint restarts the log during a test that counts its commits.
constexpr auto NoCheckpoint = std::chrono::hours(1);

// Each test gets a new fixture and so a database file of its own. The stores are locals of the
// test bodies, so they close before the directory is removed.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    TempDirectory directory;
    // Must stay declared after directory, because members are initialized in declaration order.
    const std::filesystem::path path = directory / "prefs.sqlite3";
};

using Testing::FileText;

TEST_F(SqlitePreferenceStoreTest, TheFileHoldsIntsAsIntegersAndStringsAsText) {
    {
        SqlitePreferenceStore store(path);
        store.SetString("MoneyBalance", R"({"_value":350})");
        store.SetInt("BirthSpeedRateGUID", 2);
        store.SetString("AllPlayTime", "00:09:59");
    }
    SqliteFile file(path);
    // The value column has no declared type, so SQLite converts nothing on insert. With a declared
    // integer type, text made only of digits would turn into a number.
    EXPECT_EQ(file.Value("MoneyBalance"), (Stored{"text", R"({"_value":350})"}));
    EXPECT_EQ(file.Value("BirthSpeedRateGUID"), (Stored{"integer", "2"}));
    EXPECT_EQ(file.Value("AllPlayTime"), (Stored{"text", "00:09:59"}));
    // cid, name, type, notnull, default, pk
    EXPECT_EQ(file.Query("PRAGMA table_info(prefs)"),
              (std::vector<std::vector<std::string>>{{"0", "key", "TEXT", "0", "NULL", "1"},
                                                     {"1", "value", "", "0", "NULL", "0"}}));
    // WAL mode is recorded in the database itself, so this later connection reports it too.
    EXPECT_EQ(file.Query("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
}

// Rows another tool wrote that the game never writes: the key is there, both reads give the default.
TEST_F(SqlitePreferenceStoreTest, ValuesOfAnotherKindInTheFileReadAsTheDefault) {
    { SqlitePreferenceStore store(path); }
    {
        // The store above was opened only to create the table; these rows go in while no store is
        // open.
        SqliteFile file(path);
        // Big is 2^32, whose low 32 bits are all 0, so a truncating read would give 0 instead of
        // the default. Small is the lowest int and still fits.
        ASSERT_EQ(file.Exec("INSERT INTO prefs VALUES('Real', 1.5), ('Null', NULL), ('Blob', x'01'), "
                            "('Big', 4294967296), ('Small', -2147483648)"),
                  SQLITE_OK);
    }
    SqlitePreferenceStore store(path);
    for (const char* key : {"Real", "Null", "Blob", "Big"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key));
        EXPECT_EQ(store.GetInt(key, -7), -7);
        EXPECT_EQ(store.GetString(key, "default"), "default");
    }
    EXPECT_EQ(store.GetInt("Small"), -2147483648);
}

TEST_F(SqlitePreferenceStoreTest, AFrameLandsInTheFileInOneTransactionAtEndFrame) {
    SqlitePreferenceStore store(path, NoCheckpoint);
    SqliteFile file(path);
    // Counted after opening, so that anything opening itself logged stays out of the differences
    // below.
    const int commitsBefore = CountWalCommits(path);

    store.BeginFrame();
    store.SetString("MoneyBalance", R"({"_value":20})");
    store.SetInt("SessionCount", 3);
    store.SetString("AllPlayTime", "00:00:01");
    store.SetString("MoneyBalance", R"({"_value":10})");
    // This second connection sees committed rows only, so 0 means that the sets are still held
    // back.
    EXPECT_EQ(file.RowCount(), 0);
    EXPECT_EQ(CountWalCommits(path), commitsBefore);
    store.EndFrame();

    // Four sets touched three keys; the later MoneyBalance replaced the earlier one.
    EXPECT_EQ(file.RowCount(), 3);
    EXPECT_EQ(file.Value("MoneyBalance"), (Stored{"text", R"({"_value":10})"}));
    EXPECT_EQ(CountWalCommits(path), commitsBefore + 1);

    // A frame without changes writes nothing.
    store.BeginFrame();
    store.EndFrame();
    EXPECT_EQ(CountWalCommits(path), commitsBefore + 1);

    // Outside a frame every set is a transaction of its own.
    store.SetInt("SessionCount", 4);
    store.SetInt("Tutorial", 1);
    EXPECT_EQ(file.Value("Tutorial"), (Stored{"integer", "1"}));
    // One commit from the first frame plus one for each of the two sets outside it.
    EXPECT_EQ(CountWalCommits(path), commitsBefore + 3);
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllInAFrameLandsWithTheLaterSetsAtEndFrame) {
    SqlitePreferenceStore store(path, NoCheckpoint);
    store.SetInt("Tutorial", 1);
    store.SetInt("SessionCount", 5);
    SqliteFile file(path);
    const int commitsBefore = CountWalCommits(path);

    store.BeginFrame();
    store.DeleteAll();
    store.SetInt("SessionCount", 1);
    EXPECT_EQ(file.RowCount(), 2);
    EXPECT_EQ(file.Value("SessionCount"), (Stored{"integer", "5"}));
    store.EndFrame();

    // The order inside the frame counts: deleting after the set would leave 0 rows, and losing the
    // delete would leave 2.
    EXPECT_EQ(file.RowCount(), 1);
    EXPECT_EQ(file.Value("SessionCount"), (Stored{"integer", "1"}));
    EXPECT_EQ(CountWalCommits(path), commitsBefore + 1);
}

TEST_F(SqlitePreferenceStoreTest, FlushAndClosingWriteTheFrameInProgress) {
    {
        SqlitePreferenceStore store(path);
        store.BeginFrame();
        store.SetInt("Tutorial", 1);
        // Writes what the frame has so far without ending it, so the next set is pending again
        // when the store closes. EndFrame is never called here.
        store.Flush();
        SqliteFile file(path);
        EXPECT_EQ(file.Value("Tutorial"), (Stored{"integer", "1"}));

        store.SetInt("SessionCount", 2);  // still inside the frame
    }
    SqliteFile file(path);
    EXPECT_EQ(file.Value("SessionCount"), (Stored{"integer", "2"}));
}

TEST_F(SqlitePreferenceStoreTest, OpeningCreatesTheMissingDirectories) {
    // Neither data nor cradlewick exists yet, and SQLite itself creates a database file but not
    // its parent directories.
    const std::filesystem::path nested = directory / "data" / "cradlewick" / "prefs.sqlite3";
    {
        SqlitePreferenceStore store(nested);
        store.SetInt("Tutorial", 1);
    }
    EXPECT_EQ(SqlitePreferenceStore(nested).GetInt("Tutorial"), 1);
}

// A checkpoint can take a whole frame: the game's own commits must never run one, however long the log.
TEST_F(SqlitePreferenceStoreTest, CommitsNeverCheckpointTheLogThemselves) {
    SqlitePreferenceStore store(path, NoCheckpoint);
    store.SetString("Marker", "first commit marker");
    for (int i = 0; i < 1500; ++i) store.SetInt("SessionCount", i);  // past the default of 1000 log pages
    EXPECT_EQ(FileText(path).find("first commit marker"), std::string::npos);
}

TEST_F(SqlitePreferenceStoreTest, TheLogIsCheckpointedInTheBackgroundAndFullyOnClose) {
    {
        SqlitePreferenceStore store(path, 10ms);
        store.SetString("Marker", "background marker");
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (FileText(path).find("background marker") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        EXPECT_NE(FileText(path).find("background marker"), std::string::npos);

        store.SetString("Marker", "closing marker");
    }
    EXPECT_NE(FileText(path).find("closing marker"), std::string::npos);
    const std::filesystem::path log = path.string() + "-wal";
    EXPECT_TRUE(!std::filesystem::exists(log) || std::filesystem::file_size(log) == 0);
}

// SQLite syncs the log whenever a write starts it over, which a write does when it finds the log all
// copied: the game's commits after a checkpoint append instead, the log's header (its salts and count of
// restarts) staying as the store wrote it at open.
TEST_F(SqlitePreferenceStoreTest, CommitsAfterACheckpointAppendToTheLogRatherThanStartItOver) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser has no checkpointer thread: its rounds run when the page copies the files";
#endif
    const auto logHeader = [&] {
        std::ifstream file(path.string() + "-wal", std::ios::binary);
        std::string header(32, '\0');
        file.read(header.data(), static_cast<std::streamsize>(header.size()));
        return file ? header : std::string();
    };
    SqlitePreferenceStore store(path, 10ms);
    const std::string header = logHeader();
    ASSERT_FALSE(header.empty());
    for (int round = 1; round <= 3; ++round) {
        const std::string marker = "checkpointed " + std::to_string(round);
        store.SetString("Marker", marker);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (FileText(path).find(marker) == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        ASSERT_NE(FileText(path).find(marker), std::string::npos) << round;
        store.SetInt("Frame", round);
        EXPECT_EQ(logHeader(), header) << "after checkpoint " << round;
    }
    EXPECT_EQ(SqliteFile(path).Value("Frame"), (Stored{"integer", "3"}));
}

// Past its bound the log starts over on the checkpointer's thread, once a round has copied all of it:
// the file shrinks back to the bound (and no further commit of the game's truncates it), and the next
// commit appends to the new log.
TEST_F(SqlitePreferenceStoreTest, PastItsBoundTheLogStartsOverInTheBackground) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser has no checkpointer thread: its rounds run when the page copies the files";
#endif
    const std::filesystem::path log = path.string() + "-wal";
    const auto logHeader = [&] {
        std::ifstream file(log, std::ios::binary);
        std::string header(32, '\0');
        file.read(header.data(), static_cast<std::streamsize>(header.size()));
        return header;
    };
    SqlitePreferenceStore store(path, NoCheckpoint);
    const std::string padding(3000, 'p');  // about a page a commit
    const std::string header = logHeader();
    int frame = 0;
    // The commit that passes the bound asks for a round; the game writes no more meanwhile.
    while (std::filesystem::file_size(log) <= std::uintmax_t(SqlitePreferenceStore::MaxLogBytes))
        store.SetString("Padding", padding + std::to_string(++frame));
    const auto withinBound = [&] {
        return std::filesystem::file_size(log) <= std::uintmax_t(SqlitePreferenceStore::MaxLogBytes);
    };
    // The new header is written first, the file cut back as that write commits.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while ((logHeader() == header || !withinBound()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_NE(logHeader(), header);
    EXPECT_TRUE(withinBound());
    store.SetString("Padding", "after the restart");
    EXPECT_EQ(SqliteFile(path).Value("Padding"), (Stored{"text", "after the restart"}));
}

// A headless run writes frame after frame without a pause, so a passive checkpoint never catches up and
// the log never starts over: the store truncates it once it passes its bound.
TEST_F(SqlitePreferenceStoreTest, TheLogStaysWithinItsBoundWhenTheGameWritesWithoutAPause) {
    const std::filesystem::path log = path.string() + "-wal";
    const auto logSize = [&] {
        std::error_code missing;
        const auto size = std::filesystem::file_size(log, missing);
        return missing ? std::uintmax_t(0) : size;
    };
    SqlitePreferenceStore store(path, 10ms);
    std::uintmax_t largest = 0;
    const std::string padding(3000, 'p');  // about a page a commit
    const int commits = 6 * static_cast<int>(SqlitePreferenceStore::MaxLogBytes / 4096);
    for (int frame = 1; frame <= commits; ++frame) {
        store.BeginFrame();
        store.SetString("Padding", padding + std::to_string(frame));
        store.EndFrame();
        largest = std::max(largest, logSize());
    }
    // At worst twice the bound, and a commit more.
    EXPECT_LT(largest, std::uintmax_t(2 * SqlitePreferenceStore::MaxLogBytes + (1 << 20)));
    // Once the background has caught up, the next commit brings it back within the bound.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int frame = commits;
    while (logSize() > std::uintmax_t(SqlitePreferenceStore::MaxLogBytes) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        store.SetString("Padding", padding + std::to_string(++frame));
    }
    EXPECT_LE(logSize(), std::uintmax_t(SqlitePreferenceStore::MaxLogBytes));
    EXPECT_EQ(store.GetString("Padding"), padding + std::to_string(frame));
    EXPECT_EQ(SqliteFile(path).Value("Padding"), (Stored{"text", padding + std::to_string(frame)}));
}

}  // namespace
}  // namespace Engine
