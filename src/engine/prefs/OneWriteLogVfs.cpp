/*
 * Puts a SQLite VFS over a named one so that the small header writes of a write-ahead log reach
 * the file joined to the page after them, in one write. OneWriteLogVfs registers it and returns
 * its name; SQLite then opens files through Open, which gives the log our own methods and leaves
 * other files to the base. LogWrite holds short writes in the file's struct until a write that
 * continues them arrives. Calls that read, measure or sync the file write the kept bytes first, so
 * the base answers for everything written so far.
 */
#include "engine/prefs/OneWriteLogVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Longest write kept back: the log's header (32 bytes) and the first frame's header (24) after it.
constexpr int MaxKeptBack = 64;

// Forwarded calls must pass this pointer rather than ours, since the base may look up its own
// pAppData through it.
sqlite3_vfs* Base(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// The log file as this VFS opens it: SQLite's own file right behind it, and the write kept back.
struct alignas(8) LogFile {
    // Must stay first: SQLite knows the file only by this member's address, and AsLog casts that
    // address back to the whole struct.
    sqlite3_file file;
    sqlite3_file* base;
    char* together;  // header and page side by side, for the one write (sqlite3_malloc'd, grown as needed)
    int togetherSize;
    int keptBytes;  // 0: nothing kept back
    sqlite3_int64 keptOffset;
    char kept[MaxKeptBack];
};

LogFile* AsLog(sqlite3_file* file) { return reinterpret_cast<LogFile*>(file); }

// Writes what was kept back, if anything; every call but a continuing write starts with this.
int WriteKept(LogFile* log) {
    if (log->keptBytes == 0) return SQLITE_OK;
    const int bytes = log->keptBytes;
    // Cleared before the write, so a failure is reported once and the bytes are dropped; the next
    // call does not try them again.
    log->keptBytes = 0;
    return log->base->pMethods->xWrite(log->base, log->kept, bytes, log->keptOffset);
}

int LogWrite(sqlite3_file* file, const void* data, int bytes, sqlite3_int64 offset) {
    LogFile* log = AsLog(file);
    // A new log with 4096-byte pages: 32 bytes at 0 are kept, 24 at 32 join them (56 kept), then
    // the page at 56 goes out with them as one write of 4152 bytes at 0. The next frame keeps 24
    // bytes at 4152 and writes 4120 there.
    if (log->keptBytes > 0 && offset == log->keptOffset + log->keptBytes) {
        if (log->keptBytes + bytes <= MaxKeptBack) {
            std::memcpy(log->kept + log->keptBytes, data, static_cast<std::size_t>(bytes));
            log->keptBytes += bytes;
            // Success is reported before the bytes reach the file; should writing them fail, a
            // later call returns the error.
            return SQLITE_OK;
        }
        const int total = log->keptBytes + bytes;
        if (total > log->togetherSize) {
            // A failed realloc leaves the old buffer valid and still owned by the log, so nothing
            // is lost: the kept bytes and the new data go out as two writes, in order.
            char* grown = static_cast<char*>(sqlite3_realloc(log->together, total));
            if (!grown) return WriteKept(log) == SQLITE_OK
                                   ? log->base->pMethods->xWrite(log->base, data, bytes, offset)
                                   : SQLITE_IOERR_WRITE;
            log->together = grown;
            log->togetherSize = total;
        }
        std::memcpy(log->together, log->kept, static_cast<std::size_t>(log->keptBytes));
        std::memcpy(log->together + log->keptBytes, data, static_cast<std::size_t>(bytes));
        const sqlite3_int64 start = log->keptOffset;
        log->keptBytes = 0;
        return log->base->pMethods->xWrite(log->base, log->together, total, start);
    }
    // This write does not continue the kept one, so the kept bytes go first: the buffer holds a
    // single run, and keeping another would overwrite them.
    if (const int resultCode = WriteKept(log); resultCode != SQLITE_OK) return resultCode;
    // Half the buffer, so that a second write as long as the first still fits behind it. The
    // 32-byte log header just qualifies; pages, at least 512 bytes, go straight through.
    if (bytes <= MaxKeptBack / 2) {
        std::memcpy(log->kept, data, static_cast<std::size_t>(bytes));
        log->keptBytes = bytes;
        log->keptOffset = offset;
        return SQLITE_OK;
    }
    return log->base->pMethods->xWrite(log->base, data, bytes, offset);
}

int LogClose(sqlite3_file* file) {
    LogFile* log = AsLog(file);
    WriteKept(log);  // a header without its page: nothing SQLite would read anyway
    // Null when no write was ever joined, which sqlite3_free accepts.
    sqlite3_free(log->together);
    log->together = nullptr;
    return log->base->pMethods ? log->base->pMethods->xClose(log->base) : SQLITE_OK;
}

// The rest goes to SQLite's own file, after what was kept back.
#define CRADLEWICK_AFTER_KEPT(call)                                           \
    LogFile* log = AsLog(file);                                               \
    if (const int kept = WriteKept(log); kept != SQLITE_OK) return kept;      \
    return log->base->pMethods->call

// The macro ends in a return, so it must be the last statement of its function. An error from the
// delayed write becomes the result of this call, and the base is then not asked.
int LogRead(sqlite3_file* file, void* data, int bytes, sqlite3_int64 offset) {
    CRADLEWICK_AFTER_KEPT(xRead(log->base, data, bytes, offset));
}
int LogTruncate(sqlite3_file* file, sqlite3_int64 size) { CRADLEWICK_AFTER_KEPT(xTruncate(log->base, size)); }
// Kept bytes must be in the base's file before it syncs, or the sync would succeed without
// covering them.
int LogSync(sqlite3_file* file, int flags) { CRADLEWICK_AFTER_KEPT(xSync(log->base, flags)); }
int LogFileSize(sqlite3_file* file, sqlite3_int64* size) { CRADLEWICK_AFTER_KEPT(xFileSize(log->base, size)); }
int LogLock(sqlite3_file* file, int level) { CRADLEWICK_AFTER_KEPT(xLock(log->base, level)); }
int LogUnlock(sqlite3_file* file, int level) { CRADLEWICK_AFTER_KEPT(xUnlock(log->base, level)); }
int LogCheckReservedLock(sqlite3_file* file, int* out) { CRADLEWICK_AFTER_KEPT(xCheckReservedLock(log->base, out)); }
int LogFileControl(sqlite3_file* file, int op, void* arg) { CRADLEWICK_AFTER_KEPT(xFileControl(log->base, op, arg)); }
int LogShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    CRADLEWICK_AFTER_KEPT(xShmMap(log->base, region, size, extend, out));
}
int LogShmLock(sqlite3_file* file, int offset, int n, int flags) {
    CRADLEWICK_AFTER_KEPT(xShmLock(log->base, offset, n, flags));
}
int LogShmUnmap(sqlite3_file* file, int deleteFlag) { CRADLEWICK_AFTER_KEPT(xShmUnmap(log->base, deleteFlag)); }
int LogFetch(sqlite3_file* file, sqlite3_int64 offset, int bytes, void** out) {
    CRADLEWICK_AFTER_KEPT(xFetch(log->base, offset, bytes, out));
}
int LogUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    CRADLEWICK_AFTER_KEPT(xUnfetch(log->base, offset, page));
}
#undef CRADLEWICK_AFTER_KEPT

// Neither touches the file.
int LogSectorSize(sqlite3_file* file) {
    sqlite3_file* base = AsLog(file)->base;
    return base->pMethods->xSectorSize(base);
}
int LogDeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* base = AsLog(file)->base;
    return base->pMethods->xDeviceCharacteristics(base);
}
// It returns nothing, so it could not report a failed delayed write; kept bytes wait for a call
// that can.
void LogShmBarrier(sqlite3_file* file) {
    sqlite3_file* base = AsLog(file)->base;
    base->pMethods->xShmBarrier(base);
}

const sqlite3_io_methods LogMethods = {
    3,           LogClose,     LogRead,          LogWrite,      LogTruncate,         LogSync,
    LogFileSize, LogLock,      LogUnlock,        LogCheckReservedLock, LogFileControl, LogSectorSize,
    LogDeviceCharacteristics,  LogShmMap,        LogShmLock,    LogShmBarrier,       LogShmUnmap,
    LogFetch,    LogUnfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* base = Base(vfs);
    // Every file but the log is the base's own, in the room this VFS asked for.
    if ((flags & SQLITE_OPEN_WAL) == 0) return base->xOpen(base, name, file, flags, outFlags);
    LogFile* log = AsLog(file);
    // The base's file lies in the same allocation, whose size szOsFile sets below. alignas(8)
    // makes sizeof(LogFile) a multiple of 8, so that file starts aligned too.
    log->base = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(LogFile));
    log->together = nullptr;
    log->togetherSize = 0;
    log->keptBytes = 0;
    log->keptOffset = 0;
    // Set to null first, so that after a failed open the test below doesn't read an indeterminate
    // pointer if the base left it alone.
    log->base->pMethods = nullptr;
    const int resultCode = base->xOpen(base, name, log->base, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    file->pMethods = log->base->pMethods ? &LogMethods : nullptr;
    return resultCode;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Base(vfs)->xDelete(Base(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Base(vfs)->xAccess(Base(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Base(vfs)->xFullPathname(Base(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Base(vfs)->xDlOpen(Base(vfs), name); }
void DlError(sqlite3_vfs* vfs, int size, char* out) { Base(vfs)->xDlError(Base(vfs), size, out); }
void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
    return Base(vfs)->xDlSym(Base(vfs), library, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* library) { Base(vfs)->xDlClose(Base(vfs), library); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) { return Base(vfs)->xRandomness(Base(vfs), size, out); }
int Sleep(sqlite3_vfs* vfs, int microseconds) { return Base(vfs)->xSleep(Base(vfs), microseconds); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Base(vfs)->xCurrentTime(Base(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) { return Base(vfs)->xGetLastError(Base(vfs), size, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return Base(vfs)->xCurrentTimeInt64(Base(vfs), out); }
int SetSystemCall(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call) {
    return Base(vfs)->xSetSystemCall(Base(vfs), name, call);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs* vfs, const char* name) {
    return Base(vfs)->xGetSystemCall(Base(vfs), name);
}
const char* NextSystemCall(sqlite3_vfs* vfs, const char* name) { return Base(vfs)->xNextSystemCall(Base(vfs), name); }

}  // namespace

// Returns the name to open databases with. When the base is unknown, too old or registration
// fails, that is the base's own name, and logs are then written without joining. base must not be
// null, as it is compared and copied as a string.
const char* OneWriteLogVfs(const char* base) {
    struct Registered {
        std::string base, name;
        sqlite3_vfs vfs{};
    };
    // Never freed: SQLite keeps using a registered VFS until the process ends, a store closed by a static
    // destructor included.
    struct Registry {
        std::mutex mutex;
        // Held by pointer, because SQLite keeps the address of vfs and zName points into name:
        // neither may move when the vector grows.
        std::vector<std::unique_ptr<Registered>> all;
    };
    static Registry* const registry = new Registry;
    // Held from the search to the push_back, so two threads asking for the same base cannot both
    // register it.
    const std::lock_guard lock(registry->mutex);
    std::vector<std::unique_ptr<Registered>>& registered = registry->all;
    for (const auto& one : registered)
        if (one->base == base) return one->name.c_str();
    sqlite3_vfs* found = sqlite3_vfs_find(base);
    // Version 3 of the interface is what the forwarding above assumes (SQLite has had it since 3.7.6).
    if (!found || found->iVersion < 3) return base;
    auto one = std::make_unique<Registered>();
    one->base = base;
    one->name = std::string("one-write-log-over-") + base;
    sqlite3_vfs& vfs = one->vfs;
    vfs.iVersion = 3;
    // SQLite allocates this much for each file it opens: room for LogFile and the base's file
    // behind it. Files other than the log use only the front.
    vfs.szOsFile = static_cast<int>(sizeof(LogFile)) + found->szOsFile;
    // Callers size their path buffers by this, and the base's xFullPathname fills them.
    vfs.mxPathname = found->mxPathname;
    vfs.zName = one->name.c_str();
    vfs.pAppData = found;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    vfs.xSetSystemCall = SetSystemCall;
    vfs.xGetSystemCall = GetSystemCall;
    vfs.xNextSystemCall = NextSystemCall;
    // The 0 keeps this VFS from becoming the default, so only connections that name it use it.
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) return base;
    registered.push_back(std::move(one));
    return registered.back()->name.c_str();
}

}  // namespace Engine
