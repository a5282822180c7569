#pragma once
// How much room the disk holding a file has left, for the store to keep its log well within it.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

// The bytes an unprivileged process may still write on the file system holding `path` (a file or a
// folder), or nothing where that cannot be asked (the browser's files are in memory).
std::optional<std::int64_t> DiskRoom(const std::filesystem::path& path);

// `bound`, or a quarter of `room` when that is less (but never under MinLogBound): a log that starts over
// there leaves the disk room to grow it once more and to copy it into the file.
constexpr std::int64_t MinLogBound = 64 << 10;
std::int64_t BoundForRoom(std::int64_t bound, std::optional<std::int64_t> room);

}  // namespace Engine
