// The link check shared by every system browser.
#include "platform/services/SystemBrowser.h"

#include <cctype>

#include "platform/log/Log.h"

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool SystemBrowser::IsAllowedUrl(std::string_view url) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://", "market://"}) {
        if (StartsWithNoCase(url, scheme)) {
            rest = url.substr(scheme.size());
            break;
        }
    }
    if (rest.empty()) return false;
    // Spaces and control characters have no place in a link and could split it on the way to the system.
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string SystemBrowser::WebPageOf(std::string_view url) {
    constexpr std::string_view STORE_APP = "market://details?id=";
    if (!StartsWithNoCase(url, STORE_APP) || url.size() == STORE_APP.size()) return std::string(url);
    return "https://play.google.com/store/apps/details?id=" + std::string(url.substr(STORE_APP.size()));
}

bool SystemBrowser::OpenURL(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        LogError("SystemBrowser: refused to open '%.*s': only http, https and market:// links are opened",
                 static_cast<int>(url.size() > 200 ? 200 : url.size()), url.data());
        return false;
    }
    return Open(url);
}

} // namespace platform
