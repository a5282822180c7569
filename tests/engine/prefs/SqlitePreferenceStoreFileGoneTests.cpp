// The file removed or replaced under a running game: the game's progress reaches a fresh file at the path,
// and the old log never meets the new file, not even when the game is killed.
#include "engine/prefs/SqlitePreferenceStore.h"

#include "SqliteFile.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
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
using Stored = SqliteFile::Stored;

struct Gone {
    const char* name;
    bool replaced;  // by another store's file, moved over the path; else just removed
    bool killed;    // the game is killed a few frames after it noticed, rather than closed
};
void PrintTo(const Gone& gone, std::ostream* out) { *out << gone.name; }

const Gone Gones[] = {
    {"Removed", false, false},
    {"Replaced", true, false},
    {"RemovedThenKilled", false, true},
    {"ReplacedThenKilled", true, true},
};

std::vector<std::filesystem::path> Replacements(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite3.replaced-", 0) == 0 && name.find("-wal") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

class FileGoneTest : public ::testing::TestWithParam<Gone> {
protected:
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";

    // Plays a game on the file that loses its file after the first frame, and returns its last frame.
    // In a child process, when the game is to be killed.
    int Play() {
        int frames[2];
        if (pipe(frames) != 0) return -1;
        const pid_t child = GetParam().killed ? fork() : 0;
        if (child < 0) return -1;
        if (child > 0) {
            close(frames[1]);
            int last = -1;
            if (read(frames[0], &last, sizeof last) != sizeof last) last = -1;
            close(frames[0]);
            waitpid(child, nullptr, 0);
            return last;
        }
        int last = 0;
        {
            SqlitePreferenceStore store(path, 20ms);
            const auto frame = [&] {
                store.BeginFrame();
                store.SetInt("SessionCount", ++last);
                store.EndFrame();
            };
            store.SetInt("Tutorial", 1);  // never set again: only the whole state brings it to the new file
            store.AppendToOutbox("event 1");
            frame();
            if (GetParam().replaced) {
                const std::filesystem::path other = directory / "other.sqlite3";
                { SqlitePreferenceStore(other).SetInt("SessionCount", 1000); }
                std::filesystem::rename(other, path);
            } else {
                std::filesystem::remove(path);
            }
            // Until the store noticed: the fresh file is there (and the replacement aside), and a few frames on.
            const auto noticed = [&] {
                return GetParam().replaced ? !Replacements(directory.Path()).empty() : std::filesystem::exists(path);
            };
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (!noticed() && std::chrono::steady_clock::now() < deadline) {
                frame();
                std::this_thread::sleep_for(2ms);
            }
            for (int more = 0; more < 5; ++more) frame();
            if (GetParam().killed) {
                if (write(frames[1], &last, sizeof last) != sizeof last) _exit(1);
                kill(getpid(), SIGKILL);
            }
        }
        close(frames[0]);
        close(frames[1]);
        return last;
    }
};

TEST_P(FileGoneTest, TheGamesWholeStateGoesToAFreshFileAtThePath) {
    CaptureStderr();
    const int last = Play();
    const std::string report = GetCapturedStderr();
    ASSERT_GT(last, 1);
    if (!GetParam().killed) {
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_NE(report.find(GetParam().replaced ? "was replaced" : "was removed"), std::string::npos) << report;
    }

    CaptureStderr();
    {
        SqlitePreferenceStore store(path, std::chrono::hours(1));
        EXPECT_EQ(store.GetInt("SessionCount"), last);
        EXPECT_EQ(store.GetInt("Tutorial"), 1);
    }
    EXPECT_EQ(GetCapturedStderr(), "") << "the file opens sound, with no log of the old one";
    SqliteFile file(path);
    EXPECT_EQ(file.Query("SELECT body FROM outbox"), (std::vector<std::vector<std::string>>{{"event 1"}}));
    if (GetParam().replaced) {
        const std::vector<std::filesystem::path> aside = Replacements(directory.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(SqliteFile(aside[0]).Value("SessionCount"), (Stored{"integer", "1000"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Gones, FileGoneTest, ::testing::ValuesIn(Gones),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
