// GLFW set-up, the ES 3.0 context and the event callbacks.
#include "app/desktop/GlfwWindow.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <cstdlib>

#include "platform/log/Log.h"

namespace desktop {
namespace {

// GLFW reports errors through a callback; the first one of a failed call is the useful one.
std::string g_lastGlfwError;

// Takes over once GLFW is running. The text is copied because GLFW owns `description` only for the
// length of the callback; Open later adds the copy to its own message.
void OnGlfwError(int code, const char* description) {
    g_lastGlfwError = description ? description : "unknown error";
    platform::LogWarning("glfw: error 0x%x: %s", code, g_lastGlfwError.c_str());
}

// A variable set to an empty string counts as missing.
bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

} // namespace

// Call this before Open. The error callback goes in before glfwInit, which GLFW allows, so that
// the reason for a failed start is caught for `why`.
bool GlfwWindow::StartGlfw(std::string& why) {
    if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // Quiet until GLFW is up: a failed start is reported once, by the caller.
    glfwSetErrorCallback([](int, const char* d) { g_lastGlfwError = d ? d : "unknown error"; });
    if (glfwInit() != GLFW_TRUE) {
        why = "GLFW could not start: " + g_lastGlfwError;
        return false;
    }
    glfwSetErrorCallback(OnGlfwError);
    return true;
}

// Close the window first: glfwTerminate destroys windows that remain, and m_window would still
// point at one.
void GlfwWindow::StopGlfw() {
    glfwTerminate();
}

GlfwWindow::~GlfwWindow() {
    Close();
}

bool GlfwWindow::Open(const Config& config, WindowListener* listener, std::string& why) {
    // Opening again replaces the old window, whose context goes with it.
    Close();
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, config.resizable ? GLFW_TRUE : GLFW_FALSE);
    // HiDPI: the window keeps its size in screen units and gets a larger framebuffer.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Cleared so that `why` cannot repeat an error from an earlier call.
    g_lastGlfwError.clear();
    m_window = glfwCreateWindow(config.width, config.height, config.title, nullptr, nullptr);
    if (!m_window) {
        why = "no OpenGL ES 3.0 window: " + g_lastGlfwError;
        return false;
    }
    m_listener = listener;
    // From reads this pointer back in the callbacks, so the object has to stay at its address
    // while the window is open.
    glfwSetWindowUserPointer(m_window, this);
    // The context has to be current before SetVsync, since the swap interval applies to the
    // current context.
    glfwMakeContextCurrent(m_window);
    SetVsync(config.vsync);
    // Read once here because the size callback reports only later changes.
    glfwGetFramebufferSize(m_window, &m_fbWidth, &m_fbHeight);
    glfwSetMouseButtonCallback(m_window, OnMouseButton);
    glfwSetCursorPosCallback(m_window, OnCursor);
    glfwSetKeyCallback(m_window, OnKeyEvent);
    glfwSetWindowIconifyCallback(m_window, OnIconify);
    glfwSetWindowFocusCallback(m_window, OnFocus);
    glfwSetFramebufferSizeCallback(m_window, OnFramebufferSize);
    return true;
}

// Does nothing without a window, so the destructor may follow an explicit call. GL objects have to
// be released before this, while their context exists.
void GlfwWindow::Close() {
    if (!m_window) return;
    glfwDestroyWindow(m_window);
    m_window = nullptr;
    m_listener = nullptr;
}

void GlfwWindow::PollEvents() {
    glfwPollEvents();
}
void GlfwWindow::WaitEvents(double seconds) {
    glfwWaitEventsTimeout(seconds);
}
// Needs an open window, unlike ShouldClose and RequestClose, which check for one.
void GlfwWindow::SwapBuffers() {
    glfwSwapBuffers(m_window);
}
void GlfwWindow::SetVsync(bool on) {
    glfwSwapInterval(on ? 1 : 0);
}
// No window counts as closed, so a loop that tests this ends after Close.
bool GlfwWindow::ShouldClose() const {
    return !m_window || glfwWindowShouldClose(m_window);
}
void GlfwWindow::RequestClose() {
    if (m_window) glfwSetWindowShouldClose(m_window, GLFW_TRUE);
}
double GlfwWindow::Time() {
    return glfwGetTime();
}

float GlfwWindow::contentScale() const {
    if (!m_window) return 1.0f;
    float x = 1.0f, y = 1.0f;
    glfwGetWindowContentScale(m_window, &x, &y);
    return x > 0.0f ? x : 1.0f;
}

std::string GlfwWindow::Describe() const {
    // glGetString gives null when no context is current; "?" then stands in.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

// Scales by the ratio of framebuffer to window and flips y. With a 540x960 window and a 1080x1920
// framebuffer, (100, 50) becomes (200, 1920 - 100) = (200, 1820). An empty window gives the origin
// instead of a division by zero.
glm::vec2 GlfwWindow::ToFramebuffer(double x, double y, int windowWidth, int windowHeight, int fbWidth,
                                    int fbHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {0.0f, 0.0f};
    const double sx = static_cast<double>(fbWidth) / windowWidth;
    const double sy = static_cast<double>(fbHeight) / windowHeight;
    return {static_cast<float>(x * sx), static_cast<float>(fbHeight - y * sy)};
}

GlfwWindow* GlfwWindow::From(GLFWwindow* window) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

// The window size is asked for afresh, while the framebuffer size is the one kept by Open and
// OnFramebufferSize.
glm::vec2 GlfwWindow::CursorToFramebuffer(double x, double y) const {
    int w = 0, h = 0;
    glfwGetWindowSize(m_window, &w, &h);
    return ToFramebuffer(x, y, w, h, m_fbWidth, m_fbHeight);
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    GlfwWindow* self = From(window);
    // The first button is the finger; touch screens reach GLFW as this button too.
    if (!self || !self->m_listener || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    const glm::vec2 p = self->CursorToFramebuffer(x, y);
    // m_buttonHeld pairs the events: OnCursor passes on moves only while it is set, and a release
    // without a press seen here is dropped.
    if (action == GLFW_PRESS) {
        self->m_buttonHeld = true;
        self->m_listener->OnPointerDown(p);
    } else if (action == GLFW_RELEASE && self->m_buttonHeld) {
        self->m_buttonHeld = false;
        self->m_listener->OnPointerUp(p);
    }
}

void GlfwWindow::OnCursor(GLFWwindow* window, double x, double y) {
    GlfwWindow* self = From(window);
    // A mouse that only hovers is no finger on the glass.
    if (!self || !self->m_listener || !self->m_buttonHeld) return;
    self->m_listener->OnPointerMove(self->CursorToFramebuffer(x, y));
}

void GlfwWindow::OnKeyEvent(GLFWwindow* window, int key, int, int action, int) {
    GlfwWindow* self = From(window);
    // Holding a key makes GLFW send repeats; dropping them leaves the listener one down and one
    // up.
    if (!self || !self->m_listener || action == GLFW_REPEAT) return;
    self->m_listener->OnKey(key, action == GLFW_PRESS);
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
    GlfwWindow* self = From(window);
    if (self && self->m_listener) self->m_listener->OnIconified(iconified == GLFW_TRUE);
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    GlfwWindow* self = From(window);
    if (self && self->m_listener) self->m_listener->OnFocused(focused == GLFW_TRUE);
}

void GlfwWindow::OnFramebufferSize(GLFWwindow* window, int width, int height) {
    GlfwWindow* self = From(window);
    if (!self) return;
    // Stored even without a listener, since pointer conversion depends on it, and before the call
    // so the listener reads the new size from the window.
    self->m_fbWidth = width;
    self->m_fbHeight = height;
    if (self->m_listener) self->m_listener->OnFramebufferResized(width, height);
}

} // namespace desktop
