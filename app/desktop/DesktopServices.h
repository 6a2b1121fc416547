// The outside world of the desktop host: links open in the system browser, the connection is assumed
// unless --offline, and dialogs and haptics are local stand-ins.
#pragma once

#include <array>
#include <string_view>
#include <sys/types.h>

#include "platform/services/Haptics.h"
#include "platform/services/NativeDialog.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Reachability.h"
#include "platform/services/SystemBrowser.h"

namespace desktop {

// Hands allowed links to xdg-open, started directly (never through a shell) and not waited for.
class XdgBrowser : public platform::SystemBrowser {
public:
    ~XdgBrowser() override;
    int pendingChildren() const;

protected:
    bool Open(std::string_view url) override;

private:
    // Collects the helpers that have exited, without blocking.
    void Reap();
    std::array<pid_t, 8> m_children{};
};

class DesktopReachability : public platform::Reachability {
public:
    explicit DesktopReachability(bool offline) : m_offline(offline) {}
    bool IsConnected() const override { return !m_offline; }

private:
    bool m_offline;
};

// A computer has no vibrator: says so once.
class DesktopHaptics : public platform::Haptics {
public:
    void Light() override { Note(); }
    void Medium() override { Note(); }
    void Heavy() override { Note(); }

private:
    void Note();
    bool m_noted = false;
};

struct DesktopServices {
    explicit DesktopServices(bool offline) : reachability(offline) {}

    XdgBrowser browser;
    DesktopReachability reachability;
    DesktopHaptics haptics;

    // No game services of its own: the game's local ones, kept in its store, stand in. No dialog either:
    // the game draws the platform's dialog in its own window.
    platform::PlatformServices Bundle() {
        platform::PlatformServices s;
        s.browser = &browser;
        s.reachability = &reachability;
        s.haptics = &haptics;
        return s;
    }
};

} // namespace desktop
