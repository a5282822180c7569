#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace Engine {

std::filesystem::path StoreLock::LockFile(const std::filesystem::path& store) {
    std::filesystem::path lock = store;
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
    int result;
    do {
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return;
    _heldElsewhere = errno == EWOULDBLOCK;
    ::close(_fd);
    _fd = -1;
}

bool StoreLock::HeldElsewhereNow(const std::filesystem::path& store) {
    const int fd = ::open(LockFile(store).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    const bool held = result != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // also lets go of the lock, if it was taken
    return held;
}

StoreLock::~StoreLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace Engine
