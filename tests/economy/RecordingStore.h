#pragma once
// An in-memory preference store that also logs every set ("set KEY VALUE") into a log the test shares
// with its other probes, so the order of saves among other effects can be checked.
#include <string>
#include <string_view>
#include <vector>

#include "base/CachedPreferenceStore.h"

namespace EconomyTesting {

class RecordingStore final : public Engine::CachedPreferenceStore {
public:
    explicit RecordingStore(std::vector<std::string>& log) : _log(log) {}

    void SetString(std::string_view key, std::string_view value) override {
        _log.push_back("set " + std::string(key) + " " + std::string(value));
        CachedPreferenceStore::SetString(key, value);
    }
    void SetInt(std::string_view key, int value) override {
        _log.push_back("set " + std::string(key) + " " + std::to_string(value));
        CachedPreferenceStore::SetInt(key, value);
    }

private:
    std::optional<std::string> Persist(const Batch&) override { return std::nullopt; }
    std::vector<std::string>& _log;
};

}  // namespace EconomyTesting
