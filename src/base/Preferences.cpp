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

// The stores sessions installed, newest on top; each session owns its own.
Installation<PreferenceStore>*& Installed() {
    static Installation<PreferenceStore>* top = nullptr;
    return top;
}

}  // namespace

PreferenceStore& Preferences() {
    const Installation<PreferenceStore>* installed = Installed();
    return installed ? installed->Value() : *Held();
}

// Setting nothing puts a fresh in-memory store in place, so Preferences() always has a store.
std::unique_ptr<PreferenceStore> SetPreferences(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    std::unique_ptr<PreferenceStore> previous = std::exchange(Held(), std::move(store));
    previous->Flush();
    return previous;
}

InstalledPreferences::InstalledPreferences(PreferenceStore& store) : _installation(Installed(), store) {}

InstalledPreferences::~InstalledPreferences() { _installation.Value().Flush(); }

}  // namespace Engine
