// The engine's one way to the terminal: lines go to the hook the host set, or to stderr as they are.
#include "base/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Engine::Testing {
namespace {

// Filled by Hear, a plain function that has no state of its own to write to. It outlives a single
// test, so a test that reads it clears it first.
std::vector<std::pair<LogLevel, std::string>> heard;

// Copies the text, because a string_view does not keep the characters it points to alive after the
// call.
void Hear(LogLevel level, std::string_view line) { heard.emplace_back(level, std::string(line)); }

class ThrowsOnDestroy final : public Component {
protected:
    void OnDestroy() override { throw std::runtime_error("the lid is stuck"); }
};

TEST(Log, WithoutAHookALineGoesToStderrAsItIs) {
    ::testing::internal::CaptureStderr();
    Log(LogLevel::Warning, "preferences file p.db cannot be written");
    LogFormat(LogLevel::Info, "%d of %s", 3, "four");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "preferences file p.db cannot be written\n3 of four\n");
}

TEST(Log, AHookHearsEveryEngineLineForItsScopeOnly) {
    heard.clear();
    ::testing::internal::CaptureStderr();
    {
        // Stderr is captured around the hook as well, so the final check proves that hooked lines
        // do not also reach the terminal.
        const ScopedLogHook hook(Hear);
        LogFormat(LogLevel::Info, "analytics: sending events to %s", "https://collector.example.com");
        {
            // The inner scope destroys the world while the hook is still set; otherwise the error
            // line would go to stderr.
            World world;
            world.CreateObject("Box").AddComponent<ThrowsOnDestroy>();
        }  // ~World cannot throw: it says so
    }
    Log(LogLevel::Info, "after");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
    EXPECT_EQ(heard, (std::vector<std::pair<LogLevel, std::string>>{
                         {LogLevel::Info, "analytics: sending events to https://collector.example.com"},
                         {LogLevel::Error, "a destruction step failed while the world was destroyed: the lid is stuck"}}));
}

}  // namespace
}  // namespace Engine::Testing
