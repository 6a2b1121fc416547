// A headless OpenGL ES 3 context for the GL tests: an EGL pbuffer surface of a given size, made current.
#pragma once

#include <EGL/egl.h>

namespace render_gl_test {

class EglContext {
public:
    EglContext(int width, int height);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool valid() const { return m_context != EGL_NO_CONTEXT; }
    // Why there is no context, when there is none.
    const char* failure() const { return m_failure; }

private:
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
    const char* m_failure = "";
};

} // namespace render_gl_test
