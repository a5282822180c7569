#pragma once
// OpenGL 3.3 core through the system's libGL (GLVND dispatches to whichever context SDL made current,
// GLX under X11 or EGL offscreen), so no loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
