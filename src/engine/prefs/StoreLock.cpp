#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {
namespace {

enum class Taken { Yes, HeldElsewhere, No };

Taken TryLock(int fd) {
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return Taken::Yes;
    return errno == EWOULDBLOCK ? Taken::HeldElsewhere : Taken::No;
}

// Links resolved, so that every name of one file names one lock file; as given where that fails.
std::filesystem::path Resolved(const std::filesystem::path& store) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(store, error);
    return error ? store : resolved;
}

// Opened without waiting: a FIFO at the path would otherwise hold the game until something wrote into it.
int OpenToLock(const std::filesystem::path& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

// Whether another descriptor holds a flock on the file at `path`; a file that is not there has none.
bool HeldNow(const std::filesystem::path& path) {
    const int fd = OpenToLock(path);
    if (fd < 0) return false;
    const bool held = TryLock(fd) == Taken::HeldElsewhere;
    ::close(fd);  // also lets go of the lock, if it was taken
    return held;
}

}  // namespace

std::filesystem::path StoreLock::LockFile(const std::filesystem::path& store) {
    std::filesystem::path lock = Resolved(store);
    lock += ".lock";
    return lock;
}

StoreLock::StoreLock(const std::filesystem::path& store) {
    if (store.empty() || store == ":memory:") return;  // SQLite's name of a database that is no file
    const std::filesystem::path lock = LockFile(store);
    _fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file another user made, or one in a folder that has since become read-only, locks as well.
    if (_fd < 0) _fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (_fd < 0) return;
    const Taken taken = TryLock(_fd);
    if (taken == Taken::Yes) {
        // No SQLite connection of this store is open yet, so closing this descriptor on a refusal drops
        // none of its locks (one game runs per process).
        _fileFd = OpenToLock(store);
        if (_fileFd < 0 || TryLock(_fileFd) != Taken::HeldElsewhere) return;
        ::close(_fileFd);
        _fileFd = -1;
        _heldElsewhere = true;
    } else {
        _heldElsewhere = taken == Taken::HeldElsewhere;
    }
    ::close(_fd);
    _fd = -1;
}

bool StoreLock::HeldElsewhereNow(const std::filesystem::path& store) {
    if (store.empty() || store == ":memory:") return false;
    return HeldNow(LockFile(store)) || HeldNow(store);
}

StoreLock::~StoreLock() {
    if (_fileFd >= 0) ::close(_fileFd);
    if (_fd >= 0) ::close(_fd);
}

}  // namespace Engine
