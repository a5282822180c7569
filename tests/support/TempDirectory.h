/*
 * Names a directory under gtest's temp directory after the process id, a counter and the steady
 * clock, and ties its existence to the lifetime of the object, which cannot be copied.
 */
#pragma once
// A fresh directory of its own for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Testing {

class TempDirectory {
public:
    TempDirectory() {
        // Shared by the instances of one process, so two built within the same clock tick still
        // differ: the first gets 0, the next 1.
        static std::atomic<int> created{0};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        _path = std::filesystem::path(::testing::TempDir()) /
                ("cradlewick-prefs-" + std::to_string(getpid()) + "-" + std::to_string(created++) + "-" +
                 std::to_string(now));
        std::filesystem::create_directories(_path);
    }
    ~TempDirectory() {
        // With an error_code a failed removal is reported there instead of being thrown out of the
        // destructor, which would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace Engine::Testing
