#pragma once
// The VFS the store's writable connections open the file with: SQLite's own (`base`, looked up by name),
// except that a write of the write-ahead log's frame, which SQLite makes as two (its 24-byte header, then
// its page), reaches the system as one. A frame's commit then costs one write system call instead of two,
// and one trip through the file system's write path, the larger share of a commit at 60 frames a second,
// when the core comes back from its sleep with that path cold.
//
// How: a short write to the log (a frame's header, or the log's own 32-byte header) is kept back; the write
// that continues it goes out together with it; anything else done to the log file first writes what was
// kept back. SQLite makes the frames of a commit visible to other connections only after it has written
// them all, and the last write of a commit is a page, so no reader ever meets a frame half written. The
// database file and every other file are SQLite's own, untouched.
namespace Engine {

// The name of the VFS over `base` (registered on the first call for it), or `base` itself where SQLite
// has no VFS of that name.
const char* OneWriteLogVfs(const char* base);

}  // namespace Engine
