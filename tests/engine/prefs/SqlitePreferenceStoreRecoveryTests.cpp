// Bad storage: damaged files, writes that fail, and a process killed in the middle of its frames.
#include "engine/prefs/SqlitePreferenceStore.h"

#include "FileText.h"
#include "SqliteFile.h"
#include "TempDirectory.h"
#include "engine/prefs/Unprivileged.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;
using Testing::SqliteFile;
using Testing::TempDirectory;
using Testing::Unprivileged;
using Stored = SqliteFile::Stored;

using Testing::FileText;

void Write(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

std::set<std::string> Names(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& directory) {
    static const std::regex name(R"(prefs\.sqlite3\.corrupt-[0-9]{8}-[0-9]{6}(-[0-9]+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

// --- Damaged files ---------------------------------------------------------------------------------------

struct Damage {
    const char* name;
    // Leaves a damaged file at `path` (made from a good one where that helps).
    std::function<void(const std::filesystem::path& path)> make;
};
// Keeps test names readable in reports (gtest would print the raw bytes).
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void MakeGoodFile(const std::filesystem::path& path) {
    SqlitePreferenceStore store(path);
    store.SetString("MoneyBalance", R"({"_value":350})");
    store.SetInt("Tutorial", 1);
}

void Overwrite(const std::filesystem::path& path, std::streamoff offset, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file << bytes;
}

const Damage Damages[] = {
    {"TextFileWithALog",
     [](const auto& path) {
         Write(path, std::string(5000, 'x') + "\nnot a database\n");
         Write(path.string() + "-wal", "stale log");
     }},
    {"BrokenHeader",
     [](const auto& path) {
         MakeGoodFile(path);
         Overwrite(path, 0, "SQLite format 0");
     }},
    {"BrokenTablePage",
     [](const auto& path) {
         MakeGoodFile(path);
         Overwrite(path, 4096, std::string(4096, '\xA5'));  // page 2, the prefs table
     }},
    {"Truncated",
     [](const auto& path) {
         MakeGoodFile(path);
         std::filesystem::resize_file(path, 6000);
     }},
    {"BrokenCellPointers",
     [](const auto& path) {
         MakeGoodFile(path);
         Overwrite(path, 4096 + 8, std::string(64, '\x7F'));
     }},
};

class DamagedFileTest : public ::testing::TestWithParam<Damage> {
protected:
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
};

TEST_P(DamagedFileTest, IsMovedAsideReportedInOneLineAndTheStoreStartsAfresh) {
    GetParam().make(path);
    const std::string damaged = FileText(path);
    const bool hadLog = std::filesystem::exists(path.string() + "-wal");

    CaptureStderr();
    auto store = std::make_unique<SqlitePreferenceStore>(path);
    const std::string report = GetCapturedStderr();

    const std::vector<std::filesystem::path> aside = MovedAside(directory.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileText(aside[0]), damaged);
    if (hadLog) {
        EXPECT_EQ(FileText(aside[0].string() + "-wal"), "stale log");
    }
    EXPECT_EQ(Lines(report), 1) << report;
    EXPECT_NE(report.find(path.string()), std::string::npos) << report;
    EXPECT_NE(report.find(aside[0].string()), std::string::npos) << report;

    EXPECT_FALSE(store->HasKey("MoneyBalance"));
    EXPECT_FALSE(store->HasKey("Tutorial"));
    store->SetInt("Tutorial", 1);
    store.reset();

    CaptureStderr();
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Tutorial"), 1);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(MovedAside(directory.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStoreOpenTest, AZeroByteFileOpensAsAnEmptyStore) {
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    Write(path, "");

    CaptureStderr();
    {
        SqlitePreferenceStore store(path);
        EXPECT_FALSE(store.HasKey("Tutorial"));
        store.SetInt("Tutorial", 1);
    }
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_TRUE(MovedAside(directory.Path()).empty());
    EXPECT_EQ(SqliteFile(path).Value("Tutorial"), (Stored{"integer", "1"}));
}

// A path the store cannot open at all is reported and left alone; the game still runs in memory.
TEST(SqlitePreferenceStoreOpenTest, AFileThatCannotBeOpenedIsLeftAloneAndTheGamePlaysInMemory) {
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    std::filesystem::create_directory(path);

    CaptureStderr();
    {
        SqlitePreferenceStore store(path);
        store.SetInt("Tutorial", 1);
        EXPECT_EQ(store.GetInt("Tutorial"), 1);
    }
    const std::string report = GetCapturedStderr();
    EXPECT_EQ(Lines(report), 1) << report;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(MovedAside(directory.Path()).empty());
}

// Without the write-ahead log a kill can cost more than the frame in progress: the store says so, once.
TEST(SqlitePreferenceStoreOpenTest, AFileThatCannotUseTheWriteAheadLogIsReportedOnce) {
    CaptureStderr();
    {
        SqlitePreferenceStore store(":memory:", std::chrono::hours(1));  // an in-memory database has no log
        for (int frame = 1; frame <= 3; ++frame) {
            store.BeginFrame();
            store.SetInt("SessionCount", frame);
            store.EndFrame();
        }
        EXPECT_EQ(store.GetInt("SessionCount"), 3);
    }
    const std::string report = GetCapturedStderr();
    EXPECT_EQ(Lines(report), 1) << report;
    EXPECT_NE(report.find("write-ahead log"), std::string::npos) << report;
    EXPECT_NE(report.find(":memory:"), std::string::npos) << report;

    // A file on an ordinary disk gets its log and no word about it.
    TempDirectory directory;
    CaptureStderr();
    { SqlitePreferenceStore store(directory / "prefs.sqlite3", std::chrono::hours(1)); }
    EXPECT_EQ(GetCapturedStderr(), "");
    SqliteFile file(directory / "prefs.sqlite3");
    EXPECT_EQ(file.Query("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
}

// --- Files that cannot be written ------------------------------------------------------------------------

// What a player of the file sees: the values it holds, then whether the game says the progress will not
// be saved. Run by a user who may not write where the test says.
std::string PlayOnce(const std::filesystem::path& path, int tutorial) {
    SqlitePreferenceStore store(path);
    std::string seen = store.GetString("MoneyBalance") + " tutorial " + std::to_string(store.GetInt("Tutorial"));
    store.BeginFrame();
    store.SetInt("Tutorial", tutorial);
    store.EndFrame();
    return seen;
}

struct Unwritable {
    const char* name;
    mode_t folderMode, fileMode;
};
void PrintTo(const Unwritable& unwritable, std::ostream* out) { *out << unwritable.name; }

const Unwritable Unwritables[] = {
    {"ReadOnlyFolder", 0555, 0644},
    {"ReadOnlyFile", 0755, 0444},
};

class UnwritableFileTest : public ::testing::TestWithParam<Unwritable> {
protected:
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";

    void TearDown() override { chmod(directory.Path().c_str(), 0755); }
};

// The progress is there to play on with, one line says it will not be saved, and nothing is made beside
// the file: once it may be written again, saving works.
TEST_P(UnwritableFileTest, IsReadPlayedInMemoryReportedOnceAndLeavesNothingBehind) {
    MakeGoodFile(path);
    const std::string before = FileText(path);
    Unprivileged::GiveToUser(path, GetParam().fileMode);
    Unprivileged::GiveToUser(directory.Path(), GetParam().folderMode);
    const std::set<std::string> namesBefore = Names(directory.Path());

    CaptureStderr();
    const std::optional<std::string> seen = Unprivileged::Run([&] { return PlayOnce(path, 2); });
    const std::string report = GetCapturedStderr();
    if (!seen) GTEST_SKIP() << "cannot run a child process as an unprivileged user here";

    EXPECT_EQ(*seen, R"({"_value":350} tutorial 1)");
    EXPECT_EQ(Lines(report), 1) << report;
    EXPECT_NE(report.find(path.string()), std::string::npos) << report;
    EXPECT_NE(report.find("will not be saved"), std::string::npos) << report;
    EXPECT_EQ(FileText(path), before);
    EXPECT_EQ(Names(directory.Path()), namesBefore);

    // The cause goes away: the next game saves as usual.
    Unprivileged::GiveToUser(path, 0644);
    Unprivileged::GiveToUser(directory.Path(), 0755);
    CaptureStderr();
    EXPECT_EQ(Unprivileged::Run([&] { return PlayOnce(path, 3); }), R"({"_value":350} tutorial 1)");
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(SqliteFile(path).Value("Tutorial"), (Stored{"integer", "3"}));
}

INSTANTIATE_TEST_SUITE_P(Unwritables, UnwritableFileTest, ::testing::ValuesIn(Unwritables),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk with no room for the shared-memory file the log needs.
class DiskFull {
public:
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &_before);
        _signalBefore = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _before;
        limit.rlim_cur = 4096;  // room for the test's captured stderr, not for an -shm of 32 KiB
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &_before);
        signal(SIGXFSZ, _signalBefore);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit _before{};
    sighandler_t _signalBefore{};
};

TEST(SqlitePreferenceStoreOpenTest, AFileOnAFullDiskIsReadAndPlayedInMemory) {
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    MakeGoodFile(path);

    CaptureStderr();
    std::optional<std::string> unsaved;
    {
        const DiskFull full;
        SqlitePreferenceStore store(path);
        EXPECT_EQ(store.GetString("MoneyBalance"), R"({"_value":350})");
        EXPECT_EQ(store.GetInt("Tutorial"), 1);
        store.SetInt("Tutorial", 2);
        EXPECT_EQ(store.GetInt("Tutorial"), 2);
        unsaved = store.ReportUnsaved();
    }
    const std::string report = GetCapturedStderr();
    EXPECT_EQ(Lines(report), 1) << report;
    EXPECT_NE(report.find("will not be saved"), std::string::npos) << report;
    ASSERT_TRUE(unsaved.has_value());
    EXPECT_NE(unsaved->find(path.string()), std::string::npos) << *unsaved;
    EXPECT_EQ(SqliteFile(path).Value("Tutorial"), (Stored{"integer", "1"}));

    // With room again the game saves.
    { SqlitePreferenceStore(path).SetInt("Tutorial", 3); }
    EXPECT_EQ(SqliteFile(path).Value("Tutorial"), (Stored{"integer", "3"}));
}

// --- Two games on one file -------------------------------------------------------------------------------

// A game in a child process holding the store at `path` until it is killed, as a player's would be.
class GameInAnotherProcess {
public:
    explicit GameInAnotherProcess(const std::filesystem::path& path) {
        if (pipe(_ready) != 0) return;
        _child = fork();
        if (_child == 0) {
            SqlitePreferenceStore store(path);
            const char held = store.IsHeldByAnotherGame() ? 'n' : 'y';
            if (write(_ready[1], &held, 1) != 1) _exit(1);
            pause();
            _exit(0);
        }
        if (_child > 0 && read(_ready[0], &_held, 1) != 1) _held = 0;
    }
    ~GameInAnotherProcess() {
        if (_child > 0) {
            kill(_child, SIGKILL);
            waitpid(_child, nullptr, 0);
        }
        close(_ready[0]);
        close(_ready[1]);
    }
    GameInAnotherProcess(const GameInAnotherProcess&) = delete;
    GameInAnotherProcess& operator=(const GameInAnotherProcess&) = delete;

    // The child opened the store and no other game held it.
    bool GotTheFile() const { return _held == 'y'; }

private:
    int _ready[2] = {-1, -1};
    pid_t _child = -1;
    char _held = 0;
};

TEST(SqlitePreferenceStoreLockTest, ASecondGameOnAFileReadsAndWritesNothingUntilTheFirstEndsEvenByAKill) {
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    MakeGoodFile(path);

    CaptureStderr();
    {
        auto first = std::make_unique<SqlitePreferenceStore>(path);
        EXPECT_FALSE(first->IsHeldByAnotherGame());
        SqlitePreferenceStore second(path);
        EXPECT_TRUE(second.IsHeldByAnotherGame());
        EXPECT_FALSE(second.HasKey("MoneyBalance"));
        second.SetInt("Tutorial", 7);
        second.Flush();
        EXPECT_FALSE(second.HasOutbox());
        EXPECT_EQ(SqliteFile(path).Value("Tutorial"), (Stored{"integer", "1"}));
        first.reset();
        EXPECT_FALSE(SqlitePreferenceStore(path).IsHeldByAnotherGame());
    }
    EXPECT_EQ(GetCapturedStderr(), "");  // the host says it, once

    // Another process, killed: its lock goes with it.
    {
        GameInAnotherProcess other(path);
        EXPECT_TRUE(other.GotTheFile());
        EXPECT_TRUE(SqlitePreferenceStore(path).IsHeldByAnotherGame());
    }
    SqlitePreferenceStore after(path);
    EXPECT_FALSE(after.IsHeldByAnotherGame());
    EXPECT_EQ(after.GetInt("Tutorial"), 1);
}

// The game keeps the log's index in its own memory (SqliteHandles.h): another process must not get at the
// file meanwhile, not even to read, or it would read or write the log by a stale index. Once the game has
// closed it, any tool may. The other process is forked before the store opens, so it shares none of its state.
TEST(SqlitePreferenceStoreLockTest, AnotherProcessGetsNothingOfTheFileUntilTheGameClosesIt) {
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    MakeGoodFile(path);
    int ask[2], answer[2];
    ASSERT_EQ(pipe(ask), 0);
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(ask[1]);
        close(answer[0]);
        // Each time it is asked: a read and a write, as the sqlite3 shell would make them.
        for (char go; read(ask[0], &go, 1) == 1;) {
            sqlite3* db = nullptr;
            int codes[2] = {sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK};
            if (codes[0] == SQLITE_OK) {
                codes[0] = sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
                codes[1] = sqlite3_exec(db, "UPDATE prefs SET value = 99 WHERE key = 'Tutorial'", nullptr, nullptr,
                                        nullptr);
            }
            sqlite3_close_v2(db);
            if (write(answer[1], codes, sizeof codes) != sizeof codes) _exit(1);
        }
        _exit(0);
    }
    close(ask[0]);
    close(answer[1]);
    const auto tryFromOutside = [&] {
        int codes[2] = {-1, -1};
        if (write(ask[1], "?", 1) != 1 || read(answer[0], codes, sizeof codes) != sizeof codes) ADD_FAILURE();
        return std::vector<int>(std::begin(codes), std::end(codes));
    };

    {
        SqlitePreferenceStore store(path);
        store.SetInt("Tutorial", 2);
        EXPECT_EQ(tryFromOutside(), (std::vector<int>{SQLITE_BUSY, SQLITE_BUSY}));
        store.SetInt("Tutorial", 3);
        EXPECT_EQ(store.GetInt("Tutorial"), 3);
    }
    EXPECT_EQ(SqliteFile(path).Value("Tutorial"), (Stored{"integer", "3"}));
    EXPECT_EQ(tryFromOutside(), (std::vector<int>{SQLITE_OK, SQLITE_OK}));
    close(ask[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(answer[0]);
    SqliteFile file(path);
    EXPECT_EQ(file.Value("Tutorial"), (Stored{"integer", "99"}));
    EXPECT_EQ(file.Query("PRAGMA quick_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
}

// A link to the file, symbolic or hard, or a linked folder, is the same file: one game at a time.
TEST(SqlitePreferenceStoreLockTest, AnotherNameOfTheSameFileIsHeldAsWell) {
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    MakeGoodFile(path);
    std::filesystem::create_symlink(path, directory / "symbolic.sqlite3");
    std::filesystem::create_hard_link(path, directory / "hard.sqlite3");
    std::filesystem::create_directory_symlink(directory.Path(), directory / "folder");

    CaptureStderr();
    for (const std::filesystem::path& other :
         {directory / "symbolic.sqlite3", directory / "hard.sqlite3", directory / "folder" / "prefs.sqlite3"}) {
        SCOPED_TRACE(other);
        {
            GameInAnotherProcess first(path);  // by the file's own name
            ASSERT_TRUE(first.GotTheFile());
            EXPECT_TRUE(StoreLock::HeldElsewhereNow(other));
            SqlitePreferenceStore second(other);
            EXPECT_TRUE(second.IsHeldByAnotherGame());
            EXPECT_FALSE(second.HasKey("MoneyBalance"));
        }
        EXPECT_FALSE(StoreLock::HeldElsewhereNow(other));
        EXPECT_FALSE(SqlitePreferenceStore(other).IsHeldByAnotherGame());
    }
    GetCapturedStderr();
}

// --- Writes that fail ------------------------------------------------------------------------------------

// Makes the store's writes fail for real while it is alive.
class WriteBlocker {
public:
    virtual ~WriteBlocker() = default;
};

// Another process holding the write lock (in WAL mode BEGIN EXCLUSIVE blocks every other writer).
class LockedByAnotherConnection final : public WriteBlocker {
public:
    explicit LockedByAnotherConnection(const std::filesystem::path& path) : _file(path) {
        EXPECT_EQ(_file.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    }
    ~LockedByAnotherConnection() override { _file.Exec("ROLLBACK"); }

private:
    SqliteFile _file;
};

// A full disk: no file may grow (the log only grows while no checkpoint runs), and a log emptied to make
// room has none for a frame either, nor has the file for the pages copied back into it.
class FilesMayNotGrow final : public WriteBlocker {
public:
    explicit FilesMayNotGrow(const std::filesystem::path& path) {
        getrlimit(RLIMIT_FSIZE, &_before);
        _signalBefore = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _before;
        // A page: room for the test's captured stderr, not for a frame of the log or the file's second page.
        limit.rlim_cur = std::min<std::uintmax_t>(4096, std::filesystem::file_size(path.string() + "-wal"));
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FilesMayNotGrow() override {
        setrlimit(RLIMIT_FSIZE, &_before);
        signal(SIGXFSZ, _signalBefore);
    }

private:
    rlimit _before{};
    sighandler_t _signalBefore{};
};

struct Blocking {
    const char* name;
    std::function<std::unique_ptr<WriteBlocker>(const std::filesystem::path&)> start;
};
void PrintTo(const Blocking& blocking, std::ostream* out) { *out << blocking.name; }

const Blocking Blockings[] = {
    {"LockedByAnotherConnection",
     [](const auto& path) { return std::make_unique<LockedByAnotherConnection>(path); }},
    {"FilesMayNotGrow", [](const auto& path) { return std::make_unique<FilesMayNotGrow>(path); }},
};

class FailedWriteTest : public ::testing::TestWithParam<Blocking> {
protected:
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    std::unique_ptr<SqlitePreferenceStore> store = std::make_unique<SqlitePreferenceStore>(path, std::chrono::hours(1));

    void PlayFrames(int from, int to) {
        for (int frame = from; frame <= to; ++frame) {
            store->BeginFrame();
            store->SetInt("SessionCount", frame);
            store->SetString("AllPlayTime", "frame " + std::to_string(frame));
            store->EndFrame();
        }
    }
};

TEST_P(FailedWriteTest, IsReportedOnceKeptInMemoryAndWrittenWithTheNextChange) {
    PlayFrames(1, 1);
    SqliteFile file(path);

    CaptureStderr();
    {
        const std::unique_ptr<WriteBlocker> blocker = GetParam().start(path);
        PlayFrames(2, 6);
        store->SetInt("Tutorial", 1);  // outside a frame too
        EXPECT_EQ(store->GetInt("SessionCount"), 6);
        EXPECT_EQ(store->GetString("AllPlayTime"), "frame 6");
        EXPECT_EQ(store->GetInt("Tutorial"), 1);
    }
    std::string report = GetCapturedStderr();
    EXPECT_EQ(Lines(report), 1) << report;
    EXPECT_NE(report.find(path.string()), std::string::npos) << report;
    // Nothing of the failed frames reached the file, not even in part.
    EXPECT_EQ(file.Value("SessionCount"), (Stored{"integer", "1"}));
    EXPECT_EQ(file.Value("AllPlayTime"), (Stored{"text", "frame 1"}));
    EXPECT_EQ(file.Value("Tutorial"), std::nullopt);

    // Storage is back: the next change writes everything kept since.
    CaptureStderr();
    store->BeginFrame();
    store->SetString("RegDay", "12/23/2026 12:00:00 AM");
    store->EndFrame();
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(file.Value("SessionCount"), (Stored{"integer", "6"}));
    EXPECT_EQ(file.Value("AllPlayTime"), (Stored{"text", "frame 6"}));
    EXPECT_EQ(file.Value("Tutorial"), (Stored{"integer", "1"}));
    EXPECT_EQ(file.Value("RegDay"), (Stored{"text", "12/23/2026 12:00:00 AM"}));

    // After a success a new failure is news again.
    CaptureStderr();
    {
        const std::unique_ptr<WriteBlocker> blocker = GetParam().start(path);
        PlayFrames(7, 9);
    }
    report = GetCapturedStderr();
    EXPECT_EQ(Lines(report), 1) << report;

    store.reset();  // closing writes what the failure held back
    EXPECT_EQ(file.Value("SessionCount"), (Stored{"integer", "9"}));
}

// A kill right after storage comes back must not lose the frames held back: they are written by the next
// frame, whether or not it sets anything.
TEST_P(FailedWriteTest, IsWrittenByTheNextFrameEvenWithoutANewChange) {
    PlayFrames(1, 1);
    SqliteFile file(path);
    CaptureStderr();
    {
        const std::unique_ptr<WriteBlocker> blocker = GetParam().start(path);
        PlayFrames(2, 4);
        store->BeginFrame();
        store->EndFrame();
    }
    EXPECT_EQ(Lines(GetCapturedStderr()), 1);
    EXPECT_EQ(file.Value("SessionCount"), (Stored{"integer", "1"}));

    store->BeginFrame();
    store->EndFrame();
    EXPECT_EQ(file.Value("SessionCount"), (Stored{"integer", "4"}));
    EXPECT_EQ(file.Value("AllPlayTime"), (Stored{"text", "frame 4"}));
}

INSTANTIATE_TEST_SUITE_P(Blockings, FailedWriteTest, ::testing::ValuesIn(Blockings),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Killed in the middle of its frames ------------------------------------------------------------------

// Each round a child process opens the file, goes on counting one frame at a time (a checkpoint every few
// milliseconds, so kills land in those too) and is killed at a random moment.
TEST(SqlitePreferenceStoreKillTest, AKilledProcessLeavesAReadableFileWithItsLastFrames) {
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    auto* committed = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(committed, MAP_FAILED);
    new (committed) std::atomic<int>(0);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int before = committed->load();
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SqlitePreferenceStore store(path, 3ms);
            for (int counter = store.GetInt("Counter") + 1;; ++counter) {
                store.BeginFrame();
                store.SetInt("Counter", counter);
                store.SetString("CounterText", std::to_string(counter));
                store.SetString("Padding", std::string(counter % 5000, 'p'));  // frames of varying size
                store.EndFrame();
                committed->store(counter);
            }
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (committed->load() < before + 200 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const int lastKnown = committed->load();
        ASSERT_GT(lastKnown, before);

        CaptureStderr();
        {
            SqlitePreferenceStore store(path);
            const int counter = store.GetInt("Counter");
            // The frame after the last one the child announced may have landed just before the kill.
            EXPECT_TRUE(counter == lastKnown || counter == lastKnown + 1) << counter << " vs " << lastKnown;
            EXPECT_EQ(store.GetString("CounterText"), std::to_string(counter));
            EXPECT_EQ(store.GetString("Padding").size(), std::size_t(counter % 5000));
            committed->store(counter);
        }
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_TRUE(MovedAside(directory.Path()).empty());
    }
    munmap(committed, sizeof(std::atomic<int>));
}

}  // namespace
}  // namespace Engine
