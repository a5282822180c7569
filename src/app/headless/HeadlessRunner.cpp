/*
 * Steps the session until it reaches the frame count or a stop signal has arrived, then closes it
 * and returns how it ended. Timing wraps the same loop: the analytics client keeps a running
 * total, and each figure is the difference between two readings of it.
 */
#include "app/headless/HeadlessRunner.h"

#include <chrono>
#include <functional>
#include <string>

#include "app/headless/ProgressLine.h"
#include "app/headless/StopSignals.h"
#include "engine/analytics/Client.h"

namespace Cradlewick::App {

SessionEnd RunHeadless(Session& session, std::int64_t frames, std::ostream* progress, FrameTimes* times) {
    using Clock = std::chrono::steady_clock;
    ProgressLine line(progress, FrameTime(frames, session.DeltaTime()));
    const std::function<std::string()> detail = [&] { return session.GetGame().ProgressDetail(session.World()); };
    Engine::Analytics::Client& analytics = Engine::Analytics::Client::Default();  // the session's
    if (times) times->analyticsAtStart = analytics.CallerTime();
    // The signal is looked at only between frames, so a step is never cut short.
    while (session.Frame() < frames && StopSignals::Received() == 0) {
        if (times) {
            const auto inAnalytics = analytics.CallerTime();
            const auto start = Clock::now();
            session.Step();
            // Read after Step, so the number is that of the frame just run.
            times->Add(session.Frame(), Clock::now() - start, analytics.CallerTime() - inAnalytics);
        } else {
            session.Step();
        }
        line.Update(FrameTime(session.Frame(), session.DeltaTime()), detail);
    }
    // Ended here rather than by the destructor, which would run only after the shutdown and the
    // close below.
    line.Finish();
    if (times) {
        const auto inAnalytics = analytics.CallerTime();
        analytics.Shutdown();
        times->analyticsAtExit = analytics.CallerTime() - inAnalytics;
    }
    return session.Close();
}

}  // namespace Cradlewick::App
