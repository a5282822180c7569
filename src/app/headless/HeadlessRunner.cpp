/*
 * Drives a whole run in nested scopes: the store is installed first, the world lives inside it,
 * and the hooks are called around each frame. Empty hooks are skipped, and a run of 0 frames still
 * loads the level and calls afterRun.
 */
#include "app/headless/HeadlessRunner.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/headless/ProgressLine.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace Cradlewick::App {
namespace {

// The run's store for the scope of the run; the previous one comes back (and the run's is flushed and
// closed) also when the run ends with an exception.
class InstalledStore {
public:
    explicit InstalledStore(const std::filesystem::path& path)
        : _previous(Engine::SetPreferences(std::make_unique<Engine::SqlitePreferenceStore>(path))) {}
    ~InstalledStore() { Engine::SetPreferences(std::move(_previous)); }
    InstalledStore(const InstalledStore&) = delete;
    InstalledStore& operator=(const InstalledStore&) = delete;

private:
    std::unique_ptr<Engine::PreferenceStore> _previous;
};

}  // namespace

HeadlessResult RunHeadless(const HeadlessRun& run) {
    // Declared before the world, so it is destroyed after it, and the run's store stays installed
    // during teardown even when an exception unwinds.
    InstalledStore store(run.prefs);
    HeadlessResult result;
    {
        Engine::World world(Engine::WorldSettings{run.seed});
        if (run.loadLevel) world.LoadScene(run.loadLevel);

        const float step = static_cast<float>(run.deltaTime);
        ProgressLine progress(run.progress, FrameTime(run.frames, run.deltaTime));
        std::function<std::string()> detail;
        if (run.progressDetail) detail = [&] { return run.progressDetail(world); };

        for (std::int64_t frame = 1; frame <= run.frames; ++frame) {
            // Multiplied from the frame number and not summed, so rounding errors do not pile up
            // over a long run.
            const double time = FrameTime(frame, run.deltaTime);
            if (run.beforeFrame) run.beforeFrame(world, time);
            world.Frame(step);
            if (run.afterFrame) run.afterFrame(world, time);
            result.frames = frame;
            result.time = time;
            progress.Update(time, detail);
        }
        progress.Finish();
        if (run.afterRun) run.afterRun(world);
    }
    // Comes after the world's scope, so anything stored during teardown is flushed too.
    Engine::Preferences().Flush();
    return result;
}

}  // namespace Cradlewick::App
