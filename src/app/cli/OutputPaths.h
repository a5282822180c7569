#pragma once
// Whether the run's outputs can be written, told before the run without writing anything, so that a
// path that cannot be written stops the start (status 2, nothing written) rather than being found after
// a whole run.
#include <filesystem>
#include <optional>
#include <string>

#include "app/cli/Options.h"

namespace Cradlewick::App {

// Why `path` cannot be written (strerror's words): it is a directory, a file we may not write, or in a
// folder that is not there or not ours to write in. Nothing when it can.
std::optional<std::string> CannotWrite(const std::filesystem::path& path);

// "FILE: cannot write: why" for the first of the outputs written only after the run (--timeline,
// --dump-state) that cannot be written; nothing when all can.
std::optional<std::string> UnwritableOutput(const Options& options);

}  // namespace Cradlewick::App
