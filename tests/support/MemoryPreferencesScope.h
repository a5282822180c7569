#pragma once
// Installs a fresh in-memory preference store as the game's store for one test and puts the previous
// store back afterwards, so every test starts from a fresh install.
#include <memory>
#include <utility>

#include "base/MemoryPreferenceStore.h"
#include "base/PreferenceStore.h"

namespace Cradlewick::Model::Testing {

class MemoryPreferencesScope {
public:
    MemoryPreferencesScope() : _previous(Engine::SetPreferences(std::make_unique<Engine::MemoryPreferenceStore>())) {}
    ~MemoryPreferencesScope() { Engine::SetPreferences(std::move(_previous)); }
    MemoryPreferencesScope(const MemoryPreferencesScope&) = delete;
    MemoryPreferencesScope& operator=(const MemoryPreferencesScope&) = delete;

private:
    std::unique_ptr<Engine::PreferenceStore> _previous;
};

}  // namespace Cradlewick::Model::Testing
