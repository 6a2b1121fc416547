// The driver preload: one dlopen on a thread, as Mesa's loader will open it (now, global).
#include "app/desktop/GlDriverPreload.h"

#include <dlfcn.h>

#include <cstdlib>
#include <utility>

#include "platform/log/Log.h"

namespace desktop {

GlDriverPreload::GlDriverPreload(std::string path) {
    if (path.empty()) return;
    m_thread = std::thread([path = std::move(path)] {
        // Never closed: the context needs it for the rest of the process. A failure costs nothing but the
        // time the context's own load then takes.
        if (!dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL))
            platform::Log("desktop: the GL driver was not loaded ahead (%s)", dlerror());
    });
}

void GlDriverPreload::Join() {
    if (m_thread.joinable()) m_thread.join();
}

std::string GlDriverPreload::DefaultPath() {
#ifdef QF_GL_DRIVER
    const char* elsewhere = std::getenv("LIBGL_DRIVERS_PATH");
    if (elsewhere && *elsewhere) return {};
    // With no display there is no window to load it for.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return {};
    return QF_GL_DRIVER;
#else
    return {};
#endif
}

} // namespace desktop
