#pragma once
// One game per preference file: an exclusive flock(2) on "<file>.lock" beside it, held for the store's
// lifetime. The kernel frees it when the process ends in any way, a kill included, so a lock is never
// stale. The lock file is empty and never written; it is left in place (removing it would let two games
// lock two different files of one name).
//
// Where the lock file can neither be created nor opened (a read-only folder without one), there is no
// lock, and nothing to protect either: no game can write there.
#include <filesystem>

namespace Engine {

class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& store);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Another process (or another store in this one) holds the file.
    bool HeldElsewhere() const { return _heldElsewhere; }

    static std::filesystem::path LockFile(const std::filesystem::path& store);
    // Whether another process holds `store` at this moment; creates and writes nothing (no lock file: no
    // holder). For a start that must refuse before it writes anything of its own.
    static bool HeldElsewhereNow(const std::filesystem::path& store);

private:
    int _fd = -1;
    bool _heldElsewhere = false;
};

}  // namespace Engine
