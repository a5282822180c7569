/*
 * Reads a file system's free space through statvfs and fits a log's size bound to it.
 */
#include "engine/prefs/DiskRoom.h"

#include <algorithm>

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <sys/statvfs.h>
#endif

namespace Engine {

std::optional<std::int64_t> DiskRoom(const std::filesystem::path& path) {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    (void)path;
    return std::nullopt;
#else
    struct statvfs disk {};
    if (statvfs(path.c_str(), &disk) != 0) return std::nullopt;
    return static_cast<std::int64_t>(disk.f_bavail) * static_cast<std::int64_t>(disk.f_frsize);
#endif
}

std::int64_t BoundForRoom(std::int64_t bound, std::optional<std::int64_t> room) {
    // A 4 MiB bound becomes 256 KiB with 1 MiB of room, and 64 KiB with 100 KiB.
    return room ? std::min(bound, std::max(*room / 4, MinLogBound)) : bound;
}

}  // namespace Engine
