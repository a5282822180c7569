#pragma once
// The progress line of a long headless run: once the run has taken a few seconds of wall time, one line
// on the terminal, redrawn in place at most a few times a second ("\r ... \x1b[K"), with the simulated
// time and what the game adds (balance, unlocks). Finish() ends it with a line break when it showed.
//
// Off when given no stream: the runner passes stderr only when stderr is a terminal
// (TerminalStderr), so logs and pipes never get it.
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace Cradlewick::App {

class ProgressLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kQuietPeriod{3000};
    static constexpr std::chrono::milliseconds kRedrawInterval{250};

    // `out` (may be null: off) must outlive the line; `totalTime` is the game time the run will reach.
    ProgressLine(std::ostream* out, double totalTime, Clock clock = &std::chrono::steady_clock::now);
    ~ProgressLine() { Finish(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Called after each frame with the game time reached; `detail` is asked only when a line is drawn.
    void Update(double time, const std::function<std::string()>& detail);
    void Finish();
    bool Shown() const { return _shown; }

private:
    std::ostream* _out;
    double _totalTime;
    Clock _clock;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _lastDraw;
    bool _shown = false;
};

// std::cerr when stderr is a terminal, else null.
std::ostream* TerminalStderr();

}  // namespace Cradlewick::App
