#pragma once
// One game per preference file: an exclusive flock(2) on "<file>.lock" beside it, held for the store's
// lifetime. The kernel frees it when the process ends in any way, a kill included, so a lock is never
// stale. The lock file is empty and never written; it is left in place (removing it would let two games
// lock two different files of one name).
//
// Other names of the same file lock it too: the lock file is named after the file's path with links
// resolved, and a file that exists is also flocked itself, which catches a hard link by another name.
// (The descriptor on the file stays open until the store's connections have closed: closing a
// descriptor of a file drops the process's POSIX locks on it, which SQLite's connections rely on.)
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
    // holder). For a start that must refuse before it writes anything of its own, and so before this
    // process opens the file.
    static bool HeldElsewhereNow(const std::filesystem::path& store);

private:
    int _fd = -1;      // the lock file
    int _fileFd = -1;  // the store's file itself, when it existed
    bool _heldElsewhere = false;
};

}  // namespace Engine
