#include "base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace Engine {

namespace {
// Constant-initialised, so it can be read before main and after the other statics are gone.
std::atomic<LogHook> installed{nullptr};
}  // namespace

void WriteLogLineToStderr(LogLevel, std::string_view line) {
    // The precision bounds the read, so the view needs no terminating zero.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log(LogLevel level, std::string_view line) {
    // Loaded once, so the null test and the call see the same hook even if another thread swaps
    // it.
    const LogHook hook = installed.load(std::memory_order_acquire);
    (hook ? hook : WriteLogLineToStderr)(level, line);
}

void LogFormat(LogLevel level, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    // The measuring pass uses up `arguments`; the writing pass needs this copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string line;
    if (length > 0) {
        line.resize(static_cast<std::size_t>(length));
        // The extra byte is the terminator's: for "%d" with 200, length is 3 and 4 bytes are
        // written.
        std::vsnprintf(line.data(), line.size() + 1, format, again);
    }
    va_end(again);
    Log(level, line);
}

LogHook SetLogHook(LogHook hook) { return installed.exchange(hook, std::memory_order_acq_rel); }

}  // namespace Engine
