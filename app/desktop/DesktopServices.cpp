// The desktop's services: xdg-open through posix_spawn, and the local stand-ins.
#include "app/desktop/DesktopServices.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

#include "platform/log/Log.h"

// Opens links by starting xdg-open as a child process and remembering its pid in one of eight
// slots. Open calls Reap first, so finished helpers free their slots before a new one is sought;
// when all are busy the link is refused.
extern char** environ;

namespace desktop {

XdgBrowser::~XdgBrowser() {
    Reap();
}

void XdgBrowser::Reap() {
    for (pid_t& pid : m_children) {
        if (pid <= 0) continue;
        int status = 0;
        // waitpid gives 0 while the child still runs. Its pid or an error both free the slot, as
        // there is nothing left to wait for.
        if (waitpid(pid, &status, WNOHANG) != 0) pid = 0;
    }
}

int XdgBrowser::pendingChildren() const {
    int n = 0;
    for (pid_t pid : m_children)
        n += pid > 0 ? 1 : 0;
    return n;
}

bool XdgBrowser::Open(std::string_view url) {
    Reap();
    pid_t* slot = nullptr;
    for (pid_t& pid : m_children)
        if (pid <= 0) slot = &pid;
    if (!slot) {
        platform::LogWarning("browser: too many links still opening; '%.*s' is not opened",
                             static_cast<int>(url.size()), url.data());
        return false;
    }
    // argv needs writable, null-terminated text, which a string_view does not promise.
    std::string link(url);
    char program[] = "xdg-open";
    char* argv[] = {program, link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error code itself, hence strerror(rc).
    if (rc != 0) {
        platform::LogError("browser: could not start xdg-open for '%s': %s", link.c_str(), std::strerror(rc));
        return false;
    }
    *slot = pid;
    platform::Log("browser: opening %s", link.c_str());
    return true;
}

void DesktopHaptics::Note() {
    if (m_noted) return;
    m_noted = true;
    platform::Log("haptics: this computer has no vibrator; haptic ticks are ignored");
}

} // namespace desktop
