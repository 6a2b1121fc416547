// The browser's services, each a few lines of JavaScript behind the platform interfaces.
#include "app/web/WebServices.h"

#include <string>

#include <emscripten/emscripten.h>

#include "platform/log/Log.h"
#include "platform/services/WebRequest.h"

namespace web {
namespace {

// clang-format off
EM_JS(int, qf_window_open, (const char* url), {
    try {
        // The result cannot tell whether a tab appeared, so only an exception counts as failure: 1
        // means the request was made.
        var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        // With noopener the browser hands back null even when the tab opened.
        return 1;
    } catch (e) {
        console.warn("window.open failed: " + e);
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, qf_online, (), { return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(int, qf_vibrate, (int ms), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
    try {
        // The browser's answer is dropped: 1 says that the vibration call exists, not that the
        // device moved.
        navigator.vibrate(ms);
    } catch (e) {
    }
    return 1;
});
// clang-format on

// 1 when the share sheet or the download was started, 2 when the message was copied to the clipboard,
// 0 when none of them could be.
// clang-format off
EM_JS(int, qf_share, (const char* path, const char* subject, const char* message), {
    var title = UTF8ToString(subject);
    var text = UTF8ToString(message);
    var file = null;
    var name = "quillfen.png";
    var p = UTF8ToString(path);
    if (p) {
        try {
            var bytes = FS.readFile(p);
            name = p.split("/").pop() || name;
            file = new File([bytes], name, {type: "image/png"});
        } catch (e) {
            console.warn("share: cannot read " + p + ": " + e);
        }
    }
    var download = function() {
        if (!file) return 0;
        var a = document.createElement("a");
        a.href = URL.createObjectURL(file);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
        return 1;
    };
    if (typeof navigator !== "undefined" && typeof navigator.share === "function") {
        var data = {title: title, text: text};
        if (file && navigator.canShare && navigator.canShare({files: [file]})) data.files = [file];
        if (!file || data.files) {
            navigator.share(data).catch(function(e) {
                if (e && e.name === "AbortError") return;
                console.warn("share: " + e + "; downloading the picture instead");
                download();
            });
            return 1;
        }
    }
    if (download()) return 1;
    // Neither a sheet nor a picture to download: the message goes to the clipboard.
    if (typeof navigator !== "undefined" && navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function(e) { console.warn("share: copy failed: " + e); });
        return 2;
    }
    return 0;
});
// clang-format on

} // namespace

bool WindowOpenBrowser::Open(std::string_view url) {
    const std::string link = WebPageOf(url);
    if (!platform::WebRequest::IsHttpUrl(link)) {
        platform::LogWarning("browser: a web page opens only http and https links; '%s' is not opened",
                             link.c_str());
        return false;
    }
    if (!qf_window_open(link.c_str())) {
        platform::LogError("browser: the page could not open '%s'", link.c_str());
        return false;
    }
    platform::Log("browser: opening %s", link.c_str());
    return true;
}

// navigator.onLine tells of a network connection, not of a reachable server; where the browser
// gives no answer, the game counts as online.
bool OnlineReachability::IsConnected() const {
    return qf_online() != 0;
}

// m_noted limits the log to one line, however many pulses are asked for.
void VibrateHaptics::Pulse(int ms) {
    if (qf_vibrate(ms) || m_noted) return;
    m_noted = true;
    platform::Log("haptics: this browser cannot vibrate; haptic ticks are ignored");
}

bool WebShareSheet::Present(const Request& request) {
    const int how = qf_share(request.mediaPath.c_str(), request.subject.c_str(), request.message.c_str());
    m_copied = how == 2;
    if (!how) {
        platform::LogWarning("share: this browser can neither share nor download; nothing is shared");
        return false;
    }
    platform::Log("share: %s%s", request.mediaPath.empty() ? "text only" : request.mediaPath.c_str(),
                  request.subject.empty() ? "" : (" (" + request.subject + ")").c_str());
    return true;
}

} // namespace web
