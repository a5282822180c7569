#pragma once
// Reads scripted input: one command a line,
//   at SECONDS joystick X Y     the stick's deflection from then on (X, Y in [-1, 1])
//   at SECONDS click NAME       a press of the button NAME
//   at SECONDS key escape       a press of the key
// Blank lines are skipped; '#' starts a comment that runs to the end of the line. Times are seconds of
// game time, 0 or more, and never go back from one command to the next. Numbers are plain decimals
// ("1.5", "2e-3"; no leading '+').
#include <cstdint>
#include <filesystem>
#include <functional>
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

// Why the run has no button `name` to click ("no button 'x' (known: ...)"), or nothing when it has one.
// Empty: every name goes (a run without a game to ask).
using ClickCheck = std::function<std::optional<std::string>(std::string_view name)>;

// The largest script file read, in bytes (32 MiB). An hour of the bot's play records to under 1 MB; a
// thumb that moves the stick in every frame of an hour at 60 frames a second, to about 12 MB. So this
// holds hours of any play, and keeps a wrong file from filling the memory.
inline constexpr std::uintmax_t kMaxInputScriptBytes = 32u << 20;

// `sourceName` names the text in the error (the file name as the user gave it). A click on a name
// `checkClick` refuses is an error of its line.
InputScriptParse ParseInputScript(std::string_view text, std::string_view sourceName,
                                  const ClickCheck& checkClick = {});
// Reads and parses a file; a file that cannot be read is an error "FILE: cannot read: why", and so is
// anything but a regular file (a device, a pipe, a directory) and a file above kMaxInputScriptBytes.
InputScriptParse LoadInputScript(const std::filesystem::path& path, const ClickCheck& checkClick = {});

}  // namespace Cradlewick::App
