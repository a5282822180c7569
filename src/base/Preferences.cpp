#include "base/MemoryPreferenceStore.h"
#include "base/PreferenceStore.h"

#include <utility>

namespace Engine {
namespace {

std::unique_ptr<PreferenceStore>& Installed() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}

}  // namespace

PreferenceStore& Preferences() { return *Installed(); }

// Installing nothing puts a fresh in-memory store in place, so Preferences() always has a store.
std::unique_ptr<PreferenceStore> SetPreferences(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    std::unique_ptr<PreferenceStore> previous = std::exchange(Installed(), std::move(store));
    previous->Flush();
    return previous;
}

}  // namespace Engine
