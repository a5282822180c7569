/*
 * Asks the filesystem in advance whether output paths could be written, and turns a refusal into
 * an error text. UnwritableOutput runs CannotWrite on each requested path and stops at the first
 * refusal.
 */
#include "app/cli/OutputPaths.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

namespace Cradlewick::App {

std::optional<std::string> CannotWrite(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before the access check, since a directory can itself grant write permission.
    if (std::filesystem::is_directory(status)) return std::strerror(EISDIR);
    if (std::filesystem::exists(status)) {
        if (::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
        return std::nullopt;
    }
    // A new file: its folder must be there, and ours to create files in.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A missing folder passes this test and gets its reason from access below, as ENOENT.
    const std::filesystem::file_status folderStatus = std::filesystem::status(folder, error);
    if (std::filesystem::exists(folderStatus) && !std::filesystem::is_directory(folderStatus))
        return std::strerror(ENOTDIR);
    // Creating an entry in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return std::nullopt;
}

std::optional<std::string> UnwritableOutput(const Options& options) {
    for (const std::filesystem::path* output : {&options.timeline, &options.dumpState})
        if (!output->empty())
            if (const auto why = CannotWrite(*output)) return output->string() + ": cannot write: " + *why;
    return std::nullopt;
}

}  // namespace Cradlewick::App
