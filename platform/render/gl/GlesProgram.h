// A linked GLSL ES 3.00 program built from vertex and fragment text, with its uniform locations looked up
// once. Build failures are logged with the driver's message; a failed program is 0 and is never drawn with.
#pragma once

#include <initializer_list>

#include <GLES3/gl3.h>

namespace platform::gles {

class GlesProgram {
public:
    GlesProgram() = default;
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Each stage is its parts in order, after the version line (at most seven). False on failure.
    bool Build(const char* name, std::initializer_list<const char*> vertex,
               std::initializer_list<const char*> fragment);
    void Release();

    GLuint id() const { return m_program; }
    bool valid() const { return m_program != 0; }
    // -1 when the program has no such uniform (or the driver optimised it away).
    GLint Uniform(const char* name) const;
    // Ties the program's "Frame" block, if it has one, to a binding point.
    void BindBlock(const char* block, GLuint binding) const;

private:
    GLuint m_program = 0;
};

} // namespace platform::gles
