#pragma once
// Where the game finds its level when --level is not given, first match wins:
//   <executable dir>/../share/cradlewick/hospital.json   (installed)
//   <executable dir>/data/hospital.json                   (copied beside the binary)
//   <source dir>/data/hospital.json                       (the build tree)
// When none exists the source-tree path is returned, so the level loader's message names the file the
// game looked for last.
#include <filesystem>

namespace Cradlewick::App {

std::filesystem::path DefaultLevelPath(const std::filesystem::path& executable, const std::filesystem::path& sourceDir);
// The same for this process (/proc/self/exe and the source dir the build was configured in).
std::filesystem::path DefaultLevelPath();

}  // namespace Cradlewick::App
