#pragma once
// A preference store that keeps its values in memory only: the game's store until a file-backed one is
// installed, and the store of tests.
#include "base/CachedPreferenceStore.h"

namespace Engine {

class MemoryPreferenceStore final : public CachedPreferenceStore {
private:
    std::optional<std::string> Persist(const Batch&) override { return std::nullopt; }
};

}  // namespace Engine
