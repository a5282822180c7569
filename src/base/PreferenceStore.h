#pragma once
// The key-value preference store the game saves its progress in.
//
// Reads see every earlier set at once. Inside a batch (BeginFrame .. EndFrame: the world opens one for
// each frame and for the host's input between frames, World::RunBetweenFrames) the sets are kept and
// written together in one transaction by EndFrame, so state changed by one action is saved whole or not
// at all. Outside a batch every set is written at once.
//
// Savepoints: each step of component code takes one before it runs (TakeSavepoint, a counter: nothing
// is copied) and, when the step throws, the batch is rolled back to it (RollBackTo): the store drops
// exactly what the throwing step set and keeps what the steps before it set, as memory keeps their
// changes. Savepoints nest with the steps. Outside a batch there is nothing to roll back: what a step
// set is written already.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Installation.h"

namespace Engine {

using Savepoint = std::uint64_t;

namespace detail {
// The latest savepoint taken; a batch tags each change with it. Main thread only, as the store.
inline Savepoint latestSavepoint = 0;
}  // namespace detail

// The point a step starts from. Changes made from now on are rolled back by RollBackTo(it).
inline Savepoint TakeSavepoint() { return ++detail::latestSavepoint; }
inline Savepoint LatestSavepoint() { return detail::latestSavepoint; }

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // A missing key, or a key holding the other kind of value, reads as the default.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteAll() = 0;

    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Undoes every change the open batch took in since `savepoint` (reads return to what they were
    // then); the changes before it stay in the batch. Outside a batch it does nothing.
    virtual void RollBackTo(Savepoint savepoint) = 0;
    // Ends a batch that failed as a whole: its sets are dropped and never written, and reads return to
    // what they were when it began.
    virtual void AbandonFrame() = 0;
    // Writes everything still pending (called on exit).
    virtual void Flush() = 0;
};

// The store the game reads and writes: the one a running game session installed (InstalledPreferences),
// else the one SetPreferences holds, an in-memory store until another is set.
PreferenceStore& Preferences();
// The store of code that runs without a session (tests, benchmarks, tools): installs `store` and returns
// the previous one (flushed first). A session's installed store stands in front of it.
std::unique_ptr<PreferenceStore> SetPreferences(std::unique_ptr<PreferenceStore> store);

// Makes a store its owner keeps (a game session) the game's store for the scope of this object; at its
// end this one is flushed and the newest store still installed is the game's again (Installation.h:
// scopes may also end out of order). Main thread only.
class InstalledPreferences {
public:
    explicit InstalledPreferences(PreferenceStore& store);
    ~InstalledPreferences();
    InstalledPreferences(const InstalledPreferences&) = delete;
    InstalledPreferences& operator=(const InstalledPreferences&) = delete;

private:
    Installation<PreferenceStore> _installation;
};

}  // namespace Engine
