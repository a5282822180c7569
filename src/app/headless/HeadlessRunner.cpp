#include "app/headless/HeadlessRunner.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/headless/ProgressLine.h"
#include "base/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace Cradlewick::App {
namespace {

// The run's store for the scope of the run; the previous one comes back (and the run's is flushed and
// closed) also when the run ends with an exception.
class InstalledStore {
public:
    explicit InstalledStore(std::unique_ptr<Engine::PreferenceStore> store)
        : _previous(Engine::SetPreferences(std::move(store))) {}
    ~InstalledStore() { Engine::SetPreferences(std::move(_previous)); }
    InstalledStore(const InstalledStore&) = delete;
    InstalledStore& operator=(const InstalledStore&) = delete;

private:
    std::unique_ptr<Engine::PreferenceStore> _previous;
};

}  // namespace

std::string StoreInUse(const std::filesystem::path& store) {
    return store.string() + " is in use by another game; close that one first (nothing was written)";
}

HeadlessResult RunHeadless(const HeadlessRun& run) {
    auto store = std::make_unique<Engine::SqlitePreferenceStore>(run.prefs);
    HeadlessResult result;
    if (store->IsHeldByAnotherGame()) {
        result.refused = StoreInUse(store->Path());
        return result;
    }
    Engine::SqlitePreferenceStore& runStore = *store;
    InstalledStore installed(std::move(store));
    {
        Engine::World world(Engine::WorldSettings{run.seed});
        if (run.loadLevel) world.LoadScene(run.loadLevel);

        const float step = static_cast<float>(run.deltaTime);
        ProgressLine progress(run.progress, FrameTime(run.frames, run.deltaTime));
        std::function<std::string()> detail;
        if (run.progressDetail) detail = [&] { return run.progressDetail(world); };

        for (std::int64_t frame = 1; frame <= run.frames; ++frame) {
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
    result.notSaved = runStore.ReportUnsaved();
    return result;
}

}  // namespace Cradlewick::App
