/*
 * Hands a stored command to a sink as the matching call, and checks the key and button names such
 * commands carry.
 */
#include "app/input/InputCommand.h"

#include <algorithm>

namespace Cradlewick::App {

void Deliver(const InputCommand& command, IInputSink& sink) {
    switch (command.kind) {
        case InputCommandKind::Joystick: sink.SetJoystick(command.x, command.y); break;
        case InputCommandKind::Click: sink.Click(command.name); break;
        case InputCommandKind::Key: sink.Key(command.name); break;
    }
}

bool IsKnownKey(std::string_view name) {
    return std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys), [&](const char* key) { return name == key; });
}

bool IsWritableName(std::string_view name) {
    if (name.empty()) return false;
    // Compares against a fixed set of characters, so the answer does not depend on the locale as
    // isspace would.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    });
}

}  // namespace Cradlewick::App
