/*
 * Decides from wall time whether a frame's progress is worth drawing, and remembers whether a line
 * is on screen so that Finish can end it.
 */
#include "app/headless/ProgressLine.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace Cradlewick::App {

ProgressLine::ProgressLine(std::ostream* out, double totalTime, Clock clock)
    : _out(out), _totalTime(totalTime), _clock(std::move(clock)) {
    if (_out) _start = _lastDraw = _clock();
}

void ProgressLine::Update(double time, const std::function<std::string()>& detail) {
    if (!_out) return;
    const auto now = _clock();
    if (now - _start < kQuietPeriod) return;
    // Applies only from the second draw on: after one at 3.0 s, the next comes no earlier than
    // 3.25 s.
    if (_shown && now - _lastDraw < kRedrawInterval) return;
    _lastDraw = now;
    _shown = true;
    char head[96];
    const double percent = _totalTime > 0.0 ? 100.0 * time / _totalTime : 100.0;
    std::snprintf(head, sizeof head, "\rcradlewick: %.1f of %.1f s simulated (%.0f%%)", time, _totalTime, percent);
    *_out << head;
    if (detail) {
        const std::string more = detail();
        if (!more.empty()) *_out << ", " << more;
    }
    *_out << "\x1b[K" << std::flush;
}

void ProgressLine::Finish() {
    if (_out && _shown) *_out << '\n' << std::flush;
    // Makes a second Finish, such as the destructor's, print nothing.
    _shown = false;
}

std::ostream* TerminalStderr() { return ::isatty(STDERR_FILENO) ? &std::cerr : nullptr; }

}  // namespace Cradlewick::App
