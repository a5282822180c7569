#include "app/headless/HeadlessRunner.h"

#include <functional>
#include <string>

#include "app/headless/ProgressLine.h"

namespace Cradlewick::App {

SessionEnd RunHeadless(Session& session, std::int64_t frames, std::ostream* progress) {
    ProgressLine line(progress, FrameTime(frames, session.DeltaTime()));
    const std::function<std::string()> detail = [&] { return session.GetGame().ProgressDetail(session.World()); };
    while (session.Frame() < frames) {
        session.Step();
        line.Update(FrameTime(session.Frame(), session.DeltaTime()), detail);
    }
    line.Finish();
    return session.Close();
}

}  // namespace Cradlewick::App
