#pragma once
// Reading a level file: its text to LevelData, checking the shape of every field (kinds, ranges that
// need no other field, no unknown or repeated keys). ReadLevelFile adds the file-level failures (not
// there, not readable, not JSON) and ValidateLevel's checks; each failure is one LevelError naming the
// field's path.
#include <filesystem>
#include <string_view>

#include "level/LevelData.h"
#include "level/LevelError.h"

namespace Cradlewick::Level {

// The JSON text of a level. Throws LevelError.
LevelData ParseLevel(std::string_view text);

// Reads, parses and validates the file. Throws LevelError; its Describe(file) is the message for the user.
LevelData ReadLevelFile(const std::filesystem::path& path);

}  // namespace Cradlewick::Level
