// A disk with less room than the log's usual bound: the game saves on, frame after frame.
#include "engine/prefs/SqlitePreferenceStore.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

namespace Engine {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;
using Testing::TempDirectory;

// No file may grow past `bytes`, as on a disk with about that much room.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_before);
        _signalBefore = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_before);
        signal(SIGXFSZ, _signalBefore);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _before{};
    sighandler_t _signalBefore{};
};

// The checkpointer's rounds copy the log all along, but its hold keeps the log from starting over below
// the usual bound: a megabyte of room is used up after some 250 frames. The commit that finds no room
// empties the log and goes through, so no frame is lost and nothing is said.
TEST(SqlitePreferenceStoreSmallDiskTest, AGameKeepsSavingEveryFrameWithAMegabyteOfRoom) {
    TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    constexpr int Frames = 1000;  // four times what fills the room
    std::optional<std::string> unsaved;
    CaptureStderr();
    {
        SqlitePreferenceStore store(path, std::chrono::milliseconds(20));
        const FileSizeLimit room(1 << 20);
        for (int frame = 1; frame <= Frames; ++frame) {
            store.BeginFrame();
            store.SetInt("SessionCount", frame);
            store.SetString("AllPlayTime", std::string(200, 't') + std::to_string(frame));
            store.EndFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // rounds come between frames
        }
        unsaved = store.ReportUnsaved();
    }
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_FALSE(unsaved) << *unsaved;
    SqlitePreferenceStore again(path, std::chrono::hours(1));
    EXPECT_EQ(again.GetInt("SessionCount"), Frames);
    EXPECT_EQ(again.GetString("AllPlayTime"), std::string(200, 't') + std::to_string(Frames));
}

}  // namespace
}  // namespace Engine
