#pragma once
// One timed input command of a script (an --input file or a recording).
#include <string>
#include <vector>

#include "app/input/IInputSink.h"

namespace Cradlewick::App {

enum class InputCommandKind { Joystick, Click, Key };

struct InputCommand {
    // Game time of the frame the command belongs to, in seconds (see InputPlayer).
    double time = 0.0;
    InputCommandKind kind = InputCommandKind::Joystick;
    float x = 0.0f;  // Joystick only
    float y = 0.0f;
    std::string name;  // Click and Key only

    friend bool operator==(const InputCommand&, const InputCommand&) = default;
};

using InputScript = std::vector<InputCommand>;

// Hands one command to `sink`.
void Deliver(const InputCommand& command, IInputSink& sink);

// The keys a script may press.
inline constexpr const char* kKnownKeys[] = {"escape"};
bool IsKnownKey(std::string_view name);
// A name a script line can carry: not empty, no blanks, no '#'.
bool IsWritableName(std::string_view name);

}  // namespace Cradlewick::App
