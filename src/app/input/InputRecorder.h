#pragma once
// Records a session's input in the --input format, so that --input FILE with the same seed and step
// replays it.
//
// Sits in front of the game's sink: every input is written with the time of the frame it belongs to
// (SetTime, called by the runner before each frame's input) and then passed on. Times and deflections
// are written in the shortest form that reads back as the same number, so a replay sees the values
// bit for bit. A joystick line is written only when the deflection changes (the window reports it
// every frame); the stick starts at rest (0, 0).
//
// The recorder writes to a stream it does not own; the stream (and `next`, when given) must outlive it.
// Lines go out as they come, buffered by the stream.
#include <ostream>
#include <string_view>

#include "app/input/IInputSink.h"

namespace Cradlewick::App {

class InputRecorder final : public IInputSink {
public:
    explicit InputRecorder(std::ostream& out, IInputSink* next = nullptr) : _out(out), _next(next) {}

    // The game time of the frame the coming input belongs to: 0 or more, never going back
    // (ArgumentOutOfRangeError("frameTime") otherwise).
    void SetTime(double frameTime);
    double Time() const { return _time; }

    // Each axis in [-1, 1] (ArgumentOutOfRangeError("x") / ("y") otherwise, so a recording always reads back).
    void SetJoystick(float x, float y) override;
    // `name` must be writable on a line (IsWritableName; ArgumentOutOfRangeError("name") otherwise).
    void Click(std::string_view name) override;
    // `name` must be a known key (ArgumentOutOfRangeError("name") otherwise).
    void Key(std::string_view name) override;

    // A '#' comment line (the seed and step of the run, say); line breaks in `text` become spaces.
    void WriteComment(std::string_view text);

private:
    void WriteTime();

    std::ostream& _out;
    IInputSink* _next;
    double _time = 0.0;
    float _x = 0.0f;
    float _y = 0.0f;
};

}  // namespace Cradlewick::App
