/*
 * Checks each input, writes it as a script line and then hands it to the next sink, if there is
 * one. The checks come before the first write, so refused input leaves no half line in the
 * recording.
 */
#include "app/input/InputRecorder.h"

#include <cmath>

#include "app/cli/NumberText.h"
#include "app/input/InputCommand.h"
#include "base/Errors.h"

namespace Cradlewick::App {

using Cradlewick::Model::ArgumentOutOfRangeError;

void InputRecorder::SetTime(double frameTime) {
    // Written as a negated >= so that NaN, which fails every comparison, is refused as well. An
    // equal time is fine: several inputs may share a frame.
    if (!(frameTime >= _time) || !std::isfinite(frameTime)) throw ArgumentOutOfRangeError("frameTime");
    _time = frameTime;
}

void InputRecorder::SetJoystick(float x, float y) {
    if (!(x >= -1.0f && x <= 1.0f)) throw ArgumentOutOfRangeError("x");
    if (!(y >= -1.0f && y <= 1.0f)) throw ArgumentOutOfRangeError("y");
    // -0 is written and passed on as 0, so the live game and its replay see the same value.
    if (x == 0.0f) x = 0.0f;
    if (y == 0.0f) y = 0.0f;
    // Compared with the last deflection written. An unchanged one adds no line but is still passed
    // on below.
    if (x != _x || y != _y) {
        _x = x;
        _y = y;
        WriteTime();
        _out << "joystick " << FormatShortest(x) << ' ' << FormatShortest(y) << '\n';
    }
    if (_next) _next->SetJoystick(x, y);
}

void InputRecorder::Click(std::string_view name) {
    if (!IsWritableName(name)) throw ArgumentOutOfRangeError("name");
    WriteTime();
    _out << "click " << name << '\n';
    if (_next) _next->Click(name);
}

void InputRecorder::Key(std::string_view name) {
    if (!IsKnownKey(name)) throw ArgumentOutOfRangeError("name");
    WriteTime();
    _out << "key " << name << '\n';
    if (_next) _next->Key(name);
}

void InputRecorder::WriteComment(std::string_view text) {
    _out << "# ";
    // A line break left in would turn the rest of the text into a line the parser reads as a
    // command.
    for (char c : text) _out << (c == '\n' || c == '\r' ? ' ' : c);
    _out << '\n';
}

// Starts a line without ending it; the caller adds the command and the line break. At time 1.5 a
// click on "shop" becomes "at 1.5 click shop".
void InputRecorder::WriteTime() { _out << "at " << FormatShortest(_time) << ' '; }

}  // namespace Cradlewick::App
