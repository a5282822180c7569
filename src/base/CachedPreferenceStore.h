#pragma once
// What every backend shares: the values live in memory, so reads never touch storage, and the changes not
// yet written are kept as one batch that the backend writes in a single transaction.
//
// A batch is written at EndFrame, at once for a change outside a frame, and by Flush. Inside a frame every
// change is logged (what it replaced, tagged with the latest savepoint), so that RollBackTo undoes a
// throwing step's changes alone; the log is dropped when the frame ends. When writing fails
// the batch stays pending and is tried again at every EndFrame (also of a frame that set nothing) and
// with every change; the failure is reported once on stderr until a write succeeds again, and the game
// plays on with the values in memory.
#include "base/PreferenceStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class CachedPreferenceStore : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteAll() override;

    void BeginFrame() override;
    void EndFrame() override;
    void RollBackTo(Savepoint savepoint) override;
    void AbandonFrame() override;
    void Flush() override;

    // A stored value. std::monostate is a value of another kind, written by some other tool: the key
    // exists but reads as the default of both GetInt and GetString.
    using Value = std::variant<std::monostate, int, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    // The changes not yet written, in the order they take effect: first the deletion of every key, then
    // the sets (the last set of each key only).
    struct Batch {
        bool deleteAll = false;
        ValueMap sets;
        // A backend's outbox beside the preferences (SqlitePreferenceStore): rows to append, in order, and
        // the highest row id whose rows may go (0: none). DeleteAll leaves the outbox alone.
        std::vector<std::string> outboxAppends;
        std::int64_t outboxReleaseThrough = 0;

        bool Empty() const {
            return !deleteAll && sets.empty() && outboxAppends.empty() && outboxReleaseThrough == 0;
        }
    };

protected:
    // A backend's destructor calls Flush(): the base cannot, its Persist is gone by then.
    CachedPreferenceStore() = default;

    // Writes the whole batch in one transaction, or nothing of it. Returns where and why it failed, as in
    // "/path/prefs.sqlite3 (database is locked)", or nothing on success.
    virtual std::optional<std::string> Persist(const Batch& batch) = 0;

    // Takes the values found in storage at open.
    void LoadCached(ValueMap values) { _values = std::move(values); }
    // Every value as the game has it, the pending batch included.
    const ValueMap& Values() const { return _values; }
    bool HasUnsavedChanges() const { return !_pending.Empty(); }
    // A backend's own kind of change, under the rules of a set: written with the frame's batch, dropped by
    // AbandonFrame, written at once outside a frame.
    template <class Change>
    void ChangeBatch(Change&& change) {
        LogWholeBatch(false);
        change(_pending);
        Changed();
    }

private:
    void Set(std::string_view key, Value value);
    void Changed();
    void Commit();
    // Logs the whole pending batch (and with `values` every value) before a change of them all.
    void LogWholeBatch(bool values);

    // One change in the frame's log, with what it replaced.
    struct KeyChange {
        std::string key;
        std::optional<Value> value;    // in _values (none: absent)
        std::optional<Value> pending;  // in _pending.sets (none: absent)
    };
    struct WholeChange {
        Batch pending;
        std::optional<ValueMap> values;  // set when every value changed (DeleteAll)
    };
    struct Change {
        Savepoint savepoint;
        std::variant<KeyChange, WholeChange> before;
    };

    ValueMap _values;
    Batch _pending;
    bool _inFrame = false;
    std::vector<Change> _frameLog;  // in the order of the changes
    bool _failureReported = false;
};

}  // namespace Engine
