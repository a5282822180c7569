#pragma once
// A linked GLSL program. Needs a current OpenGL context for its whole life; compile or link errors throw
// std::runtime_error with the driver's log.
#include <string>

#include "render/Gl.h"

namespace Cradlewick::Render {

class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint Id() const { return _program; }
    // -1 when the program has no such (active) uniform; setting -1 is a no-op in GL.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace Cradlewick::Render
