/*
 * Reads the bound framebuffer into memory and writes such pictures out as PNG files.
 */
#include "render/Screenshot.h"

#include <stb_image_write.h>

#include "render/Gl.h"

namespace Cradlewick::Render {

Picture ReadFramebuffer(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are packed without padding, matching the width * 4 stride that WritePng passes on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    // The window is opaque; a driver's leftover alpha must not make the PNG see-through.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

bool WritePng(const Picture& picture, const std::filesystem::path& path) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    // Rows are stored bottom first but PNG starts at the top. This is a global stb setting and
    // stays on for later writes.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) != 0;
}

}  // namespace Cradlewick::Render
