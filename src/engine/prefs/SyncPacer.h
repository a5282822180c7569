#pragma once
// When to copy the preference files from memory to the browser's storage (IndexedDB): after a commit
// that changed something, at most once per `gap` (start to start), and never two copies at once. A
// change made while a copy runs is copied once more right after it; changes made meanwhile ride along.
// A hidden page (the tab closed or put away) may never come back, so Urgent copies at once, gap or not.
// A failed copy leaves its changes waiting for the next one.
//
// Pure: the caller gives the time and starts the copies. Times are milliseconds on one steady clock.
#include <chrono>
#include <optional>

namespace Engine {

class SyncPacer {
public:
    using Time = std::chrono::milliseconds;

    explicit SyncPacer(Time gap) : _gap(gap) {}

    // A commit changed the files.
    void Changed() { _dirty = true; }
    // The page is being hidden or left: what waits is copied without waiting for the gap.
    void Urgent() { _urgent = _dirty || _running; }
    // True when a copy is to start now; the caller starts it and reports its end through Finished.
    bool StartIfDue(Time now);
    void Finished(bool ok);
    // When StartIfDue will next say yes (at once: `now` or earlier); none while a copy runs or nothing waits.
    std::optional<Time> NextStart() const;
    // Nothing waits and no copy runs: the storage holds every change.
    bool Idle() const { return !_dirty && !_running; }

private:
    const Time _gap;
    std::optional<Time> _lastStart;
    bool _dirty = false;  // changes that no copy started so far holds
    bool _running = false;
    bool _urgent = false;
};

}  // namespace Engine
