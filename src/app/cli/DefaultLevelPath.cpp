/*
 * Finds the default level by testing three candidate paths in order; the overload without
 * arguments supplies the running program's path and the configured source directory.
 */
#include "app/cli/DefaultLevelPath.h"

#include <array>
#include <system_error>

#ifndef CRADLEWICK_SOURCE_DIR
#define CRADLEWICK_SOURCE_DIR ""
#endif

namespace Cradlewick::App {

std::filesystem::path DefaultLevelPath(const std::filesystem::path& executable, const std::filesystem::path& sourceDir) {
    const std::filesystem::path dir = executable.parent_path();
    const std::filesystem::path sourceLevel = sourceDir / "data" / "hospital.json";
    const std::array<std::filesystem::path, 3> candidates{dir / ".." / "share" / "cradlewick" / "hospital.json",
                                                          dir / "data" / "hospital.json", sourceLevel};
    for (const auto& candidate : candidates) {
        std::error_code error;
        // Normalising is purely textual: /opt/bin/../share/cradlewick/hospital.json comes back as
        // /opt/share/cradlewick/hospital.json. A candidate that cannot be examined counts as
        // absent.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal();
    }
    return sourceLevel;
}

std::filesystem::path DefaultLevelPath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the empty path makes the first two candidates relative to the
    // working directory.
    return DefaultLevelPath(error ? std::filesystem::path{} : executable, CRADLEWICK_SOURCE_DIR);
}

}  // namespace Cradlewick::App
