#include "engine/prefs/WebStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/SyncPacer.h"

// web/storage.js, when the page has it, is Module.cradlewickStorage.
EM_JS(int, cradlewick_storage_present, (), { return Module.cradlewickStorage ? 1 : 0; });
EM_JS(int, cradlewick_storage_held_elsewhere, (), { return Module.cradlewickStorage.heldElsewhere ? 1 : 0; });
EM_JS(char*, cradlewick_storage_folder, (), {
    const folder = Module.cradlewickStorage.folder;
    const size = lengthBytesUTF8(folder) + 1;
    const text = _malloc(size);
    stringToUTF8(folder, text, size);
    return text;
});
EM_JS(void, cradlewick_storage_copy, (), { Module.cradlewickStorage.copy(); });

namespace Engine {
namespace {

// A few copies a second at most: a copy of a small store takes a few milliseconds.
constexpr SyncPacer::Time CopyGap{250};

struct Copies {
    SyncPacer pacer{CopyGap};
    SqlitePreferenceStore* store = nullptr;
    bool timerSet = false;
    SyncPacer::Time timerAt{0};
};

Copies& State() {
    static Copies copies;
    return copies;
}

SyncPacer::Time Now() { return SyncPacer::Time{static_cast<long long>(std::floor(emscripten_get_now()))}; }

void Pump();

void OnTimer(void*) {
    State().timerSet = false;
    Pump();
}

// Starts a copy when one is due, or sets the timer for when the next will be.
void Pump() {
    Copies& copies = State();
    const SyncPacer::Time now = Now();
    if (copies.pacer.StartIfDue(now)) {
        if (copies.store) copies.store->CheckpointLog();
        cradlewick_storage_copy();
        return;
    }
    const std::optional<SyncPacer::Time> next = copies.pacer.NextStart();
    if (!next || (copies.timerSet && copies.timerAt <= *next)) return;
    copies.timerSet = true;
    copies.timerAt = *next;
    emscripten_set_timeout(&OnTimer, static_cast<double>(std::max<long long>(0, (*next - now).count()) + 1), nullptr);
}

bool Present() {
    static const bool present = cradlewick_storage_present() != 0;
    return present;
}

}  // namespace

std::optional<std::filesystem::path> WebSaveFolder() {
    if (!Present()) return std::nullopt;
    char* folder = cradlewick_storage_folder();
    std::filesystem::path path(folder);
    std::free(folder);
    return path;
}

bool WebStoreHeldByAnotherTab() { return Present() && cradlewick_storage_held_elsewhere() != 0; }

void WebStoreOpened(SqlitePreferenceStore* store) {
    if (Present()) State().store = store;
}

void WebStoreClosed(SqlitePreferenceStore* store) {
    if (State().store == store) State().store = nullptr;
}

void WebStoreChanged() {
    if (!Present() || cradlewick_storage_held_elsewhere()) return;
    State().pacer.Changed();
    Pump();
}

}  // namespace Engine

// Called by web/storage.js.
extern "C" {
// A copy ended (ok 0: it failed, and its changes wait for the next).
EMSCRIPTEN_KEEPALIVE void cradlewick_storage_copied(int ok) {
    Engine::State().pacer.Finished(ok != 0);
    Engine::Pump();
}
// The page is being hidden or left: what waits goes now.
EMSCRIPTEN_KEEPALIVE void cradlewick_storage_hidden() {
    Engine::State().pacer.Urgent();
    Engine::Pump();
}
// Every change is in IndexedDB and no copy runs.
EMSCRIPTEN_KEEPALIVE int cradlewick_storage_idle() { return Engine::State().pacer.Idle() ? 1 : 0; }
}

#else

namespace Engine {

std::optional<std::filesystem::path> WebSaveFolder() { return std::nullopt; }
bool WebStoreHeldByAnotherTab() { return false; }
void WebStoreOpened(SqlitePreferenceStore*) {}
void WebStoreClosed(SqlitePreferenceStore*) {}
void WebStoreChanged() {}

}  // namespace Engine

#endif
