// The desktop's share sheet: writes a share bundle (the picture and a text file with subject and message)
// to a folder and opens that folder in the system's file browser.
#pragma once

#include <functional>
#include <string>

#include "platform/services/ShareSheet.h"

namespace platform {

class FolderShareSheet : public ShareSheet {
public:
    // Opens a folder; false when it could not. The default starts xdg-open without a shell.
    using FolderOpener = std::function<bool(const std::string& folder)>;
    static constexpr const char* PICTURE_NAME = "screenshot.png";
    static constexpr const char* TEXT_NAME = "share.txt";

    explicit FolderShareSheet(std::string shareDir, FolderOpener opener = {});

    static bool OpenWithXdg(const std::string& folder);
    const std::string& shareDir() const { return m_shareDir; }

protected:
    bool Present(const Request& request) override;

private:
    std::string m_shareDir;
    FolderOpener m_opener;
};

} // namespace platform
