/*
 * Answers reads from an in-memory map and gathers changes in a pending batch, which Commit hands
 * to Persist. Outside a frame each change is committed at once; between BeginFrame and EndFrame it
 * waits, and the state before it goes into a log. RollBackTo walks that log backwards, undoing
 * changes in both the map and the batch.
 */
#include "base/CachedPreferenceStore.h"

#include <cstdio>

#include "base/Log.h"

namespace Engine {

bool CachedPreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int CachedPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // A value of the other type counts as missing: a stored string "5" gives the default, not 5.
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
    // Logged before anything is cleared, with a copy of all values, since a rollback has to bring
    // every key back.
    LogWholeBatch(true);
    _values.clear();
    _pending.deleteAll = true;
    // The delete overtakes the sets still waiting; those made later join the same batch, which
    // therefore means the delete first, then its sets.
    _pending.sets.clear();
    if (!_inFrame) Commit();
}

void CachedPreferenceStore::BeginFrame() {
    _inFrame = true;
    _frameLog.clear();  // empty unless a frame was left without ending
}

void CachedPreferenceStore::RollBackTo(Savepoint savepoint) {
    if (!_inFrame) return;
    // Newest first; the log's savepoints never decrease, so the changes since `savepoint` are its tail.
    while (!_frameLog.empty() && _frameLog.back().savepoint >= savepoint) {
        Change change = std::move(_frameLog.back());
        _frameLog.pop_back();
        if (auto* whole = std::get_if<WholeChange>(&change.before)) {
            _pending = std::move(whole->pending);
            if (whole->values) _values = std::move(*whole->values);
            continue;
        }
        auto& key = std::get<KeyChange>(change.before);
        const auto restore = [&](ValueMap& map, std::optional<Value>& before) {
            // An empty `before` means the key was absent, so it is erased again.
            if (before) {
                map.insert_or_assign(key.key, std::move(*before));
            } else if (const auto found = map.find(key.key); found != map.end()) {
                map.erase(found);
            }
        };
        restore(_values, key.value);
        restore(_pending.sets, key.pending);
    }
}

void CachedPreferenceStore::AbandonFrame() {
    if (!_inFrame) return;
    // Must come before _inFrame is cleared, as RollBackTo does nothing outside a frame.
    RollBackTo(0);
    _inFrame = false;
}

void CachedPreferenceStore::EndFrame() {
    _inFrame = false;
    _frameLog.clear();
    // Also without a change of its own: a batch an earlier frame failed to write is tried again.
    Commit();
}

void CachedPreferenceStore::Flush() { Commit(); }

void CachedPreferenceStore::LogWholeBatch(bool values) {
    if (!_inFrame) return;
    WholeChange whole{_pending, std::nullopt};
    if (values) whole.values = _values;
    _frameLog.push_back(Change{LatestSavepoint(), std::move(whole)});
}

void CachedPreferenceStore::Set(std::string_view key, Value value) {
    const auto found = _values.find(key);
    const auto pending = _pending.sets.find(key);
    if (_inFrame) {
        // Value and pending entry are logged apart because they can differ: a key saved earlier
        // has a value but nothing pending.
        KeyChange before{std::string(key), std::nullopt, std::nullopt};
        if (found != _values.end()) before.value = found->second;
        if (pending != _pending.sets.end()) before.pending = pending->second;
        _frameLog.push_back(Change{LatestSavepoint(), std::move(before)});
    }
    if (found != _values.end()) {
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    if (pending != _pending.sets.end()) {
        pending->second = std::move(value);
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
    // On failure the batch stays and later sets replace its entries by key, so the next try writes
    // the newest values. The warning comes once until a write succeeds.
    if (const std::optional<std::string> error = Persist(_pending)) {
        if (!_failureReported) {
            LogFormat(LogLevel::Warning,
                      "could not save preferences to %s; playing on with them in memory and retrying every frame",
                      error->c_str());
            _failureReported = true;
        }
        return;
    }
    _pending = {};
    _failureReported = false;
}

}  // namespace Engine
