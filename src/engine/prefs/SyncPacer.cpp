/*
 * NextStart turns the flags and the last start into a due time, which StartIfDue checks before
 * claiming the copy.
 */
#include "engine/prefs/SyncPacer.h"

namespace Engine {

std::optional<SyncPacer::Time> SyncPacer::NextStart() const {
    if (_running || !_dirty) return std::nullopt;
    if (_urgent || !_lastStart) return Time{0};
    return *_lastStart + _gap;
}

bool SyncPacer::StartIfDue(Time now) {
    const std::optional<Time> next = NextStart();
    if (!next || *next > now) return false;
    _running = true;
    // Cleared here, not in Finished, so that a change made during the copy still counts.
    _dirty = false;
    _urgent = false;
    _lastStart = now;
    return true;
}

void SyncPacer::Finished(bool ok) {
    _running = false;
    if (!ok) _dirty = true;
}

}  // namespace Engine
