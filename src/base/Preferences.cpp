#include "base/MemoryPreferenceStore.h"
#include "base/PreferenceStore.h"

#include <utility>

namespace Engine {
namespace {

// What SetPreferences holds: the store when no session has installed one.
std::unique_ptr<PreferenceStore>& Held() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}

// The store of the running session, if any; its session owns it.
PreferenceStore*& Installed() {
    static PreferenceStore* store = nullptr;
    return store;
}

}  // namespace

PreferenceStore& Preferences() {
    PreferenceStore* installed = Installed();
    return installed ? *installed : *Held();
}

// Setting nothing puts a fresh in-memory store in place, so Preferences() always has a store.
std::unique_ptr<PreferenceStore> SetPreferences(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    std::unique_ptr<PreferenceStore> previous = std::exchange(Held(), std::move(store));
    previous->Flush();
    return previous;
}

InstalledPreferences::InstalledPreferences(PreferenceStore& store)
    : _store(store), _previous(std::exchange(Installed(), &store)) {}

InstalledPreferences::~InstalledPreferences() {
    _store.Flush();
    Installed() = _previous;
}

}  // namespace Engine
