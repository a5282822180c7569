/*
 * Answers reads from a map in memory and applies each change twice, to that map and to the pending
 * batch that Commit hands to the backend. Inside a frame changes wait for EndFrame, and enough is
 * remembered for AbandonFrame to undo them: old values key by key, or the whole map once DeleteAll
 * has run.
 */
#include "engine/prefs/CachedPreferenceStore.h"

#include <cstdio>

namespace Engine {

bool CachedPreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int CachedPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // A key that holds another type reads as the default; nothing is converted.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

std::string CachedPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void CachedPreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void CachedPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void CachedPreferenceStore::DeleteAll() {
    if (_inFrame && !_valuesAtFrameStart) {
        // The values as the frame found them: today's map with this frame's earlier sets put back.
        ValueMap before = _values;
        // An empty optional marks a key that did not exist. If the frame began with a=1 and then
        // set a=2 and b=5, this gives back a=1 and removes b.
        for (auto& [key, value] : _frameUndo) {
            if (value) {
                before.insert_or_assign(key, std::move(*value));
            } else {
                before.erase(key);
            }
        }
        _frameUndo.clear();
        _valuesAtFrameStart = std::move(before);
    }
    _values.clear();
    _pending.deleteAll = true;
    // The batch deletes before it sets, so sets made before this call would survive the deletion
    // if they stayed.
    _pending.sets.clear();
    if (!_inFrame) Commit();
}

void CachedPreferenceStore::BeginFrame() {
    _inFrame = true;
    // Usually nothing to do: the last frame left no undo record and wrote its batch.
    if (!_frameUndo.empty()) _frameUndo.clear();
    if (_valuesAtFrameStart) _valuesAtFrameStart.reset();
    // The batch is empty unless an earlier write failed.
    if (!_pending.Empty() || !_pendingAtFrameStart.Empty()) _pendingAtFrameStart = _pending;
}

void CachedPreferenceStore::AbandonFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    if (_valuesAtFrameStart) {
        // The snapshot already contains the undone sets, and no undo entries are recorded once it
        // exists, so one of the two forms is enough.
        _values = std::move(*_valuesAtFrameStart);
    } else {
        for (auto& [key, before] : _frameUndo) {
            if (before) {
                _values.insert_or_assign(key, std::move(*before));
            } else if (const auto found = _values.find(key); found != _values.end()) {
                _values.erase(found);
            }
        }
    }
    _frameUndo.clear();
    _valuesAtFrameStart.reset();
    // Changes an earlier frame failed to write were in the batch at BeginFrame, so they stay
    // pending.
    _pending = std::move(_pendingAtFrameStart);
    _pendingAtFrameStart = {};
}

void CachedPreferenceStore::EndFrame() {
    _inFrame = false;
    // Also without a change of its own: a batch an earlier frame failed to write is tried again.
    Commit();
}

void CachedPreferenceStore::Flush() { Commit(); }

void CachedPreferenceStore::Set(std::string_view key, Value value) {
    // Only the first set of a key in a frame is recorded, and before the map changes: a value of 3
    // set to 5 and then 7 goes back to 3.
    if (_inFrame && !_valuesAtFrameStart && _frameUndo.find(key) == _frameUndo.end()) {
        const auto found = _values.find(key);
        _frameUndo.emplace(std::string(key), found == _values.end() ? std::nullopt : std::optional<Value>(found->second));
    }
    if (const auto found = _values.find(key); found != _values.end()) {
        // Copied here because the batch below still needs the value and takes it by move.
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    if (const auto found = _pending.sets.find(key); found != _pending.sets.end()) {
        found->second = std::move(value);
    } else {
        _pending.sets.emplace(std::string(key), std::move(value));
    }
    Changed();
}

void CachedPreferenceStore::Changed() {
    if (!_inFrame) Commit();
}

void CachedPreferenceStore::Commit() {
    if (_pending.Empty()) return;
    if (const std::optional<std::string> error = Persist(_pending)) {
        if (!_failureReported) {
            std::fprintf(stderr,
                         "cradlewick: could not save preferences to %s; playing on with them in memory and "
                         "retrying every frame\n",
                         error->c_str());
            _failureReported = true;
        }
        return;
    }
    // Reached only after a successful write; a failed one returns above with the batch intact.
    _pending = {};
    _failureReported = false;
}

}  // namespace Engine
