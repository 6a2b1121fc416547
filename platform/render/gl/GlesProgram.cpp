// Compiling and linking one program, logging what the driver says when it refuses.
#include "platform/render/gl/GlesProgram.h"

#include "platform/log/Log.h"

namespace platform::gles {
namespace {

// Turns pieces of GLSL text into one linked program object and keeps its name in m_program. Build
// drops the old program first, compiles the vertex and then the fragment stage through Compile,
// links them, and stores the name only once the link succeeded, so after a failure the object
// stays at 0. Uniform and BindBlock test for that 0 and make no GL call on it.
constexpr std::size_t MAX_PARTS = 8;

GLuint Compile(const char* name, GLenum stage, std::initializer_list<const char*> source) {
    const char* parts[MAX_PARTS] = {"#version 300 es\n"};
    GLsizei count = 1;
    // Slot 0 holds the version line, which must come first in a shader, so seven of the eight
    // slots are left for the caller's parts.
    for (const char* part : source)
        if (count < static_cast<GLsizei>(MAX_PARTS)) parts[count++] = part;
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, count, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    LogError("GL: the %s shader of '%s' does not compile: %s",
             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, info);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlesProgram::~GlesProgram() {
    Release();
}

void GlesProgram::Release() {
    if (m_program) glDeleteProgram(m_program);
    m_program = 0;
}

bool GlesProgram::Build(const char* name, std::initializer_list<const char*> vertex,
                        std::initializer_list<const char*> fragment) {
    Release();
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    // A failed vertex stage skips the fragment stage, so one Build logs at most one compile error.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragment) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so it lives on until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        LogError("GL: program '%s' does not link: %s", name, info);
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    return true;
}

GLint GlesProgram::Uniform(const char* name) const {
    return m_program ? glGetUniformLocation(m_program, name) : -1;
}

void GlesProgram::BindBlock(const char* block, GLuint binding) const {
    if (!m_program) return;
    const GLuint index = glGetUniformBlockIndex(m_program, block);
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(m_program, index, binding);
}

} // namespace platform::gles
