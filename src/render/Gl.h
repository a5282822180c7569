#pragma once
// The OpenGL the renderer draws with. Desktop: OpenGL 3.3 core through the system's libGL (GLVND
// dispatches to whichever context SDL made current, GLX under X11 or EGL offscreen), so no loader is
// needed. Browser: OpenGL ES 3.0, which emscripten maps onto WebGL2. The shaders are written once for
// both and get their first line from kGlslVersion.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace Cradlewick::Render {

#ifdef __EMSCRIPTEN__
// Floats in fragment shaders have no default precision in ES.
inline constexpr const char* kGlslVersion = "#version 300 es\nprecision highp float;\n";
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslVersion = "#version 330 core\n";
inline constexpr const char* kImGuiGlslVersion = "#version 330 core";
#endif

}  // namespace Cradlewick::Render
