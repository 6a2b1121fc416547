// Loads the GL driver's library on a thread of its own while GLFW connects to the display. Mesa's driver and
// the LLVM it links are a large load (a dozen milliseconds warm, far more from a cold disk) that creating the
// window's context would otherwise wait for; once loaded, the context's own load of it finds it there.
#pragma once

#include <string>
#include <thread>

namespace desktop {

class GlDriverPreload {
public:
    // `path`: the driver library; empty for none (nothing is loaded).
    explicit GlDriverPreload(std::string path);
    ~GlDriverPreload() { Join(); }
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    // Waits for the load (done or failed); the library stays loaded for the process.
    void Join();

    // The driver this build was configured with; none without a display, or when LIBGL_DRIVERS_PATH points
    // the driver elsewhere.
    static std::string DefaultPath();

private:
    std::thread m_thread;
};

} // namespace desktop
