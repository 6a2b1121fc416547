// The outside world of the browser host: links through window.open, the connection from navigator.onLine,
// vibration through navigator.vibrate, the share sheet through the Web Share API (else a download of the
// picture). The one-button dialog is the game's own modal, drawn on the canvas: the browser's alert would
// stop the frame loop.
#pragma once

#include <string_view>

#include "app/web/WebAppShell.h"
#include "platform/services/Haptics.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Reachability.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SystemBrowser.h"

namespace web {

// Opens http and https links in a new tab without handing it this page; store links have no page to open.
class WindowOpenBrowser : public platform::SystemBrowser {
protected:
    bool Open(std::string_view url) override;
};

class OnlineReachability : public platform::Reachability {
public:
    bool IsConnected() const override;
};

// Short pulses where the browser can vibrate (phones); silent elsewhere, said once.
class VibrateHaptics : public platform::Haptics {
public:
    void Light() override { Pulse(10); }
    void Medium() override { Pulse(20); }
    void Heavy() override { Pulse(40); }

private:
    void Pulse(int ms);
    bool m_noted = false;
};

// The picture is read from the in-memory file system the game wrote it to.
class WebShareSheet : public platform::ShareSheet {
protected:
    bool Present(const Request& request) override;
};

struct WebServices {
    WindowOpenBrowser browser;
    OnlineReachability reachability;
    VibrateHaptics haptics;
    WebShareSheet share;
    WebAppShell app;

    platform::PlatformServices Bundle() {
        platform::PlatformServices s;
        s.browser = &browser;
        s.reachability = &reachability;
        s.haptics = &haptics;
        s.share = &share;
        s.app = &app;
        return s;
    }
};

} // namespace web
