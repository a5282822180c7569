// A driver that refuses a shader is reported as a status with its log, not thrown (offscreen GL).
#include "render/ShaderProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "app/window/GameWindow.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Cradlewick::Render {
namespace {

// Compiles and links real GLSL through ShaderProgram::Build inside a live window's context, and
// checks both outcomes: a program with a nonzero id and an empty error, or null and an error that
// opens with the refused stage. One test body runs for each row of the table at the end, and the
// row's errorStart picks the branch. The window must open before the build; without a context the
// test skips.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
out vec3 vColor;
void main() { vColor = aPosition; gl_Position = vec4(aPosition, 1.0); })";
constexpr const char* kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); })";
// Used for either stage: the version line is valid and the body fails to parse, so only the
// error's prefix tells the two rows apart.
constexpr const char* kBroken = "#version 330 core\nvoid main() { this is not GLSL; }";
// Compiles, but a program needs a main in each stage: it does not link.
constexpr const char* kNoMainFragment = R"(#version 330 core
out vec4 oColor;
void Paint() { oColor = vec4(1.0); })";

struct ShaderCase {
    std::string name;
    const char* vertex;
    const char* fragment;
    std::string errorStart;  // empty: the program is built
};

void PrintTo(const ShaderCase& c, std::ostream* out) { *out << c.name; }

class ShaderProgramTest : public testing::TestWithParam<ShaderCase> {};

TEST_P(ShaderProgramTest, BuildsOrSaysWhichStageTheDriverRefused) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // Mesa's driver set-up (see WindowScreenshotTests)
#endif
    // Has to be set before the window opens, since SDL picks its video driver when video starts;
    // the 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    App::WindowSettings settings;
    settings.vsync = false;
    settings.needsDisplay = false;
    std::string error;
    auto window = App::GameWindow::Open(settings, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";

    const ShaderCase& c = GetParam();
    // Open was given this same string, and the success branch expects it empty after the build.
    error.clear();
    const auto program = ShaderProgram::Build(c.vertex, c.fragment, error);
    if (c.errorStart.empty()) {
        ASSERT_NE(program, nullptr) << error;
        EXPECT_NE(program->Id(), 0u);
        EXPECT_EQ(error, "");
    } else {
        EXPECT_EQ(program, nullptr);
        // With position 0, rfind matches only at the start, so the driver's own log may follow the
        // prefix in whatever wording.
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ShaderProgramTest,
                         testing::Values(ShaderCase{"Good", kVertex, kFragment, ""},
                                         ShaderCase{"BrokenVertex", kBroken, kFragment, "vertex shader: "},
                                         ShaderCase{"BrokenFragment", kVertex, kBroken, "fragment shader: "},
                                         ShaderCase{"Unlinkable", kVertex, kNoMainFragment, "shader link: "}),
                         [](const testing::TestParamInfo<ShaderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Cradlewick::Render
