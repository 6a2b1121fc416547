// Making the tests' EGL context: the default display, an RGBA8 + depth pbuffer config, an ES 3 context.
#include "tests/render_gl/EglContext.h"

#include <chrono>
#include <thread>

namespace render_gl_test {

EglContext::EglContext(int width, int height) {
    // The virtual screen may still be settling as the first case starts: a few tries before giving up.
    bool initialised = false;
    for (int attempt = 0; attempt < 20 && !initialised; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        initialised = m_display != EGL_NO_DISPLAY && eglInitialize(m_display, nullptr, nullptr);
    }
    if (!initialised) {
        m_display = EGL_NO_DISPLAY;
        m_failure = "no EGL display";
        return;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(m_display, configAttributes, &config, 1, &count) || count < 1) {
        m_failure = "no ES 3 pbuffer config";
        return;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttributes);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_surface == EGL_NO_SURFACE || m_context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
        m_failure = "the ES 3 context could not be made current";
        m_context = EGL_NO_CONTEXT;
    }
}

EglContext::~EglContext() {
    if (m_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    // The display stays initialised for the process: initialising it again after eglTerminate fails now
    // and then under Xvfb, and a case that finds no display is skipped unseen.
}

} // namespace render_gl_test
