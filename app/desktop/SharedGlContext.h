// A GL context for another thread that shares the window's objects and its driver screen: made, used and
// freed on that thread, with a small off-screen surface of the window's own framebuffer config, so the
// driver sees the framebuffer format the window's frames draw into. Through GLX, as GLFW makes the window's
// context on X11; elsewhere none is made.
#pragma once

struct GLFWwindow;

namespace desktop {

class SharedGlContext {
public:
    // The window's display, framebuffer config and context, read on the main thread.
    struct Share {
        void* display = nullptr;
        void* config = nullptr;
        void* context = nullptr;
        bool valid() const { return display && config && context; }
    };
    static Share Of(GLFWwindow* window);

    SharedGlContext() = default;
    ~SharedGlContext() { Close(); }
    SharedGlContext(const SharedGlContext&) = delete;
    SharedGlContext& operator=(const SharedGlContext&) = delete;

    // Makes the context and makes it current on the calling thread; false (nothing current) when it cannot.
    bool Open(const Share& share);
    // Releases and frees it, on the thread that opened it.
    void Close();

private:
    void* m_display = nullptr;
    unsigned long m_surface = 0;
    void* m_context = nullptr;
};

} // namespace desktop
