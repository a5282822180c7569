#pragma once
// Log: the one way engine code speaks to the player's terminal. Every notice the engine gives (a store
// that cannot be written, analytics that cannot be sent, a destruction step that failed in ~World) goes
// through Log as one line without its end of line; the hook decides where it goes and how it reads.
// The default hook writes the line to stderr as it is: the product's name in front is the host's to add.
//
// The hook is a plain function, so that it is set and read without locks from any thread (the analytics
// sender logs from its own) and stays valid while static objects are destroyed at exit.
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

using LogHook = void (*)(LogLevel level, std::string_view line);

void Log(LogLevel level, std::string_view line);
// The same, formatted as printf does.
[[gnu::format(printf, 2, 3)]] void LogFormat(LogLevel level, const char* format, ...);

// Sets the hook (null: the default) and returns the one it replaces.
LogHook SetLogHook(LogHook hook);
// Writes `line` and an end of line to stderr in one call, so lines of two threads do not mix.
void WriteLogLineToStderr(LogLevel level, std::string_view line);

// Sets a hook for a scope and puts back the one before it.
class ScopedLogHook {
public:
    explicit ScopedLogHook(LogHook hook) : _previous(SetLogHook(hook)) {}
    ScopedLogHook(const ScopedLogHook&) = delete;
    ScopedLogHook& operator=(const ScopedLogHook&) = delete;
    ~ScopedLogHook() { SetLogHook(_previous); }

private:
    LogHook _previous;
};

}  // namespace Engine
