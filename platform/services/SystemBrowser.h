// The system browser: opens web links and the store's pages, and refuses every other kind of link.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class SystemBrowser {
public:
    virtual ~SystemBrowser() = default;

    // Opens http, https and "market://" links. Anything else (files, scripts, other apps' schemes) is
    // refused with a log line, so a bad setting can never start a program.
    bool OpenURL(std::string_view url);

    static bool IsAllowedUrl(std::string_view url);
    // A browser cannot follow the store app's "market://details?id=PACKAGE" links: the store's web page of
    // the same package (https) stands for them. Other links come back as they are.
    static std::string WebPageOf(std::string_view url);

protected:
    // Called only with an allowed link; false (after a log line) when the system could not open it.
    virtual bool Open(std::string_view url) = 0;
};

} // namespace platform
