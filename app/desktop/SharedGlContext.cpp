// GLX contexts shared with the window's, for start-up work on other threads (GLFW made Xlib thread-safe).
#include "app/desktop/SharedGlContext.h"

#include <GL/glx.h>
#include <GL/glxext.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

// GLFW's native access, declared here: its own header wants the XRandR headers, which nothing else needs.
extern "C" {
// Borrows handles from the window's GLX context and builds from them a second context, sharing its
// objects, that another thread can make current. Of collects the handles and returns an invalid
// Share if any lookup fails; Open turns a valid Share into a context and pbuffer; Close takes both
// down. A Share owns nothing, so the display and the window's context must still exist when Open
// uses it.
Display* glfwGetX11Display(void);
GLXContext glfwGetGLXContext(GLFWwindow* window);
}

namespace desktop {
namespace {

constexpr int SURFACE_SIZE = 16;

} // namespace

SharedGlContext::Share SharedGlContext::Of(GLFWwindow* window) {
    Share s;
    // A window whose context came from EGL or OSMesa has no GLX context to share.
    if (!window || glfwGetWindowAttrib(window, GLFW_CONTEXT_CREATION_API) != GLFW_NATIVE_CONTEXT_API)
        return s;
    Display* display = glfwGetX11Display();
    const GLXContext context = glfwGetGLXContext(window);
    int id = 0;
    if (!display || !context || glXQueryContext(display, context, GLX_FBCONFIG_ID, &id) != Success) return s;
    // A GLX_FBCONFIG_ID entry makes GLX ignore other criteria, so the match is the window's own
    // config.
    const int wanted[] = {GLX_FBCONFIG_ID, id, None};
    int found = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &found);
    if (!configs) return s;
    if (found > 0) {
        s.display = display;
        s.config = configs[0];
        s.context = context;
    }
    // Frees only the returned array; the config handle copied into the Share stays usable.
    XFree(configs);
    return s;
}

bool SharedGlContext::Open(const Share& share) {
    // Reopening drops the previous context first, so a failed Open leaves none held.
    Close();
    if (!share.valid()) return false;
    auto* display = static_cast<Display*>(share.display);
    const auto config = static_cast<GLXFBConfig>(share.config);
    const auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    if (!create) return false;
    const int attributes[] = {
        GLX_CONTEXT_MAJOR_VERSION_ARB,   3,   GLX_CONTEXT_MINOR_VERSION_ARB, 0, GLX_CONTEXT_PROFILE_MASK_ARB,
        GLX_CONTEXT_ES2_PROFILE_BIT_EXT, None};
    const GLXContext context =
        create(display, config, static_cast<GLXContext>(share.context), True, attributes);
    if (!context) return false;
    const int surfaceAttributes[] = {GLX_PBUFFER_WIDTH, SURFACE_SIZE, GLX_PBUFFER_HEIGHT, SURFACE_SIZE, None};
    const GLXPbuffer surface = glXCreatePbuffer(display, config, surfaceAttributes);
    // The members are still unset here, so Close would do nothing; the locals have to be freed by
    // hand.
    if (!surface || !glXMakeContextCurrent(display, surface, surface, context)) {
        if (surface) glXDestroyPbuffer(display, surface);
        glXDestroyContext(display, context);
        return false;
    }
    m_display = display;
    m_surface = surface;
    m_context = context;
    return true;
}

void SharedGlContext::Close() {
    if (!m_context) return;
    auto* display = static_cast<Display*>(m_display);
    // Released first because GLX puts off destroying a context while it is current on a thread.
    glXMakeContextCurrent(display, None, None, nullptr);
    glXDestroyPbuffer(display, m_surface);
    glXDestroyContext(display, static_cast<GLXContext>(m_context));
    m_display = m_context = nullptr;
    m_surface = 0;
}

} // namespace desktop
