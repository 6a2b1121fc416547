// The system share sheet: a picture and a message handed to an app the player picks.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class ShareSheet {
public:
    struct Request {
        // The picture; empty shares the text only.
        std::string mediaPath;
        std::string subject;
        std::string message;
        bool isImage = true;
        // The name under which the app offers the file to other apps.
        std::string authority;
    };
    virtual ~ShareSheet() = default;

    // False, after a log line, when the sheet does not open: no authority, or a picture named but not (yet)
    // written. The game goes on either way.
    bool Share(const Request& request);
    // The last share went to the clipboard (a browser that can neither share nor download), not to a sheet:
    // the game says "Copied" rather than "Shared".
    bool copied() const { return m_copied; }

protected:
    // Called only with a valid request; `mediaPath` is empty or names an existing file.
    virtual bool Present(const Request& request) = 0;
    bool m_copied = false;
};

} // namespace platform
