// The window's frame buffer as asked: multisampled where the driver offers it and it is cheap, and a
// window all the same where it is not (SDL's offscreen driver, EGL, no display).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/window/GameWindow.h"
#include "render/Gl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Cradlewick::App {
namespace {

bool Software() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && std::string(name).find("llvmpipe") != std::string::npos;
}

TEST(GameWindow, MultisamplesAsAskedAndOpensWithoutWhereTheDriverCannot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // Mesa's own, kept for the process (see WindowScreenshotTests)
#endif
    struct Case {
        int samples;
        bool software;
        const char* what;
    } cases[] = {
        {0, true, "none asked"},
        {4, true, "4x, on any renderer"},
        {4, false, "4x, left out on a software renderer"},
        {64, true, "more than any driver offers"},
    };
    for (const Case& c : cases) {
        WindowSettings settings;
        settings.vsync = false;
        settings.visible = false;
        settings.needsDisplay = false;
        settings.samples = c.samples;
        settings.multisampleSoftware = c.software;
        std::string error;
        auto window = GameWindow::Open(settings, error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";
        const int samples = window->Samples();
        if (c.samples == 0 || c.samples > 16 || (!c.software && Software())) {
            EXPECT_LE(samples, 1) << c.what;
        } else {
            // A driver may offer none; one that offers some gives what was asked.
            EXPECT_TRUE(samples <= 1 || samples == c.samples) << c.what << ": " << samples;
        }
        EXPECT_TRUE(error.empty()) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace Cradlewick::App
