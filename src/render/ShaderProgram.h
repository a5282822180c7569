#pragma once
// A linked GLSL program. Needs a current OpenGL context for its whole life. A driver that refuses the
// sources is a failing environment, not a broken contract: Build says so with the driver's log.
#include <memory>
#include <string>

#include "render/Gl.h"

namespace Cradlewick::Render {

class ShaderProgram {
public:
    // The compiled and linked program, or null with "vertex shader: LOG", "fragment shader: LOG" or
    // "shader link: LOG" in `error`; nothing is left behind in GL then.
    static std::unique_ptr<ShaderProgram> Build(const char* vertexSource, const char* fragmentSource,
                                                std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint Id() const { return _program; }
    // -1 when the program has no such (active) uniform; setting -1 is a no-op in GL.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    explicit ShaderProgram(GLuint program) : _program(program) {}

    GLuint _program = 0;
};

}  // namespace Cradlewick::Render
