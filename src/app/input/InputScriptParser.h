#pragma once
// Reads scripted input: one command a line,
//   at SECONDS joystick X Y     the stick's deflection from then on (X, Y in [-1, 1])
//   at SECONDS click NAME       a press of the button NAME
//   at SECONDS key escape       a press of the key
// Blank lines are skipped; '#' starts a comment that runs to the end of the line. Times are seconds of
// game time, 0 or more, and never go back from one command to the next. Numbers are plain decimals
// ("1.5", "2e-3"; no leading '+').
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/input/InputCommand.h"

namespace Cradlewick::App {

struct InputScriptParse {
    InputScript commands;
    // Set when a line is bad: "SOURCE:LINE: why" (the first bad line only); `commands` is empty then.
    std::optional<std::string> error;
};

// `sourceName` names the text in the error (the file name as the user gave it).
InputScriptParse ParseInputScript(std::string_view text, std::string_view sourceName);
// Reads and parses a file; a file that cannot be read is an error "FILE: cannot read: why".
InputScriptParse LoadInputScript(const std::filesystem::path& path);

}  // namespace Cradlewick::App
