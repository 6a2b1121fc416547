// The desktop window: GLFW with an OpenGL ES 3.0 context, its events turned into framebuffer pixels.
#pragma once

#include <string>

#include <glm/vec2.hpp>

struct GLFWwindow;

namespace desktop {

// What the window reports. Positions are framebuffer pixels with the origin at the bottom left.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void OnPointerDown(glm::vec2 position) = 0;
    virtual void OnPointerMove(glm::vec2 position) = 0;
    virtual void OnPointerUp(glm::vec2 position) = 0;
    // GLFW key codes; repeats are not reported.
    virtual void OnKey(int key, bool down) = 0;
    virtual void OnIconified(bool iconified) = 0;
    virtual void OnFocused(bool focused) = 0;
    virtual void OnFramebufferResized(int width, int height) = 0;
};

class GlfwWindow {
public:
    struct Config {
        const char* title = "Quillfen";
        // Screen units; on a HiDPI monitor the framebuffer has more pixels.
        int width = 540;
        int height = 960;
        bool resizable = true;
        bool vsync = true;
    };

    GlfwWindow() = default;
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Whether a window system is there at all: DISPLAY or WAYLAND_DISPLAY set, and GLFW starts. Initialises
    // GLFW; `why` says what is missing.
    static bool StartGlfw(std::string& why);
    static void StopGlfw();

    // The window and its context, made current. False with `why` set when it cannot be made.
    bool Open(const Config& config, WindowListener* listener, std::string& why);
    void Close();
    // Who hears the window's events from now on (null: nobody).
    void SetListener(WindowListener* listener) { m_listener = listener; }

    void PollEvents();
    // Sleeps until an event or `seconds` pass (for an iconified window that draws nothing).
    void WaitEvents(double seconds);
    void SwapBuffers();
    void SetVsync(bool on);
    bool ShouldClose() const;
    void RequestClose();

    int framebufferWidth() const { return m_fbWidth; }
    int framebufferHeight() const { return m_fbHeight; }
    // The monitor's scale for this window (2 on a typical HiDPI monitor).
    float contentScale() const;
    // The context's GL_VERSION and GL_RENDERER, for the start-up log line.
    std::string Describe() const;
    GLFWwindow* handle() const { return m_window; }
    // Seconds from GLFW's start.
    static double Time();

    // A window position (screen units, origin top left) in framebuffer pixels with the origin bottom left.
    static glm::vec2 ToFramebuffer(double x, double y, int windowWidth, int windowHeight, int fbWidth,
                                   int fbHeight);

private:
    static GlfwWindow* From(GLFWwindow* window);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnKeyEvent(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnFramebufferSize(GLFWwindow* window, int width, int height);
    glm::vec2 CursorToFramebuffer(double x, double y) const;

    GLFWwindow* m_window = nullptr;
    WindowListener* m_listener = nullptr;
    int m_fbWidth = 0;
    int m_fbHeight = 0;
    bool m_buttonHeld = false;
};

} // namespace desktop
