#pragma once
// Saving what was drawn: the bound framebuffer read back as RGBA rows and written as a PNG. Needs a
// current OpenGL context; call after drawing and before the buffers are swapped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Cradlewick::Render {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // bottom row first, as OpenGL reads it
};

Picture ReadFramebuffer(int width, int height);
// Writes `picture` upright as a PNG; false (and nothing useful written) when the file cannot be written.
bool WritePng(const Picture& picture, const std::filesystem::path& path);

}  // namespace Cradlewick::Render
