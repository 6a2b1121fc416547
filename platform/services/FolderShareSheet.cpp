// Share bundles on disk, and the file browser started through posix_spawn (never a shell).
#include "platform/services/FolderShareSheet.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

extern char** environ;

namespace platform {

FolderShareSheet::FolderShareSheet(std::string shareDir, FolderOpener opener)
    : m_shareDir(std::move(shareDir)), m_opener(opener ? std::move(opener) : FolderOpener(&OpenWithXdg)) {}

bool FolderShareSheet::OpenWithXdg(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    // The browser has no file browser to open; the web host shares through its own sheet.
    LogWarning("share: no file browser here; the bundle stays in %s", folder.c_str());
    return false;
#else
    std::string path(folder);
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        LogError("share: could not start xdg-open for %s: %s", path.c_str(), std::strerror(rc));
        return false;
    }
    // The file browser outlives the game or ends on its own; its exit is not waited for.
    return true;
#endif
}

bool FolderShareSheet::Present(const Request& request) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(m_shareDir, error);
    if (error) {
        LogError("share: cannot make %s: %s", m_shareDir.c_str(), error.message().c_str());
        return false;
    }
    const fs::path dir(m_shareDir);
    // An old picture must not travel with a text-only share.
    fs::remove(dir / PICTURE_NAME, error);
    if (!request.mediaPath.empty()) {
        fs::copy_file(request.mediaPath, dir / PICTURE_NAME, fs::copy_options::overwrite_existing, error);
        if (error) {
            LogError("share: cannot copy %s: %s", request.mediaPath.c_str(), error.message().c_str());
            return false;
        }
    }
    std::ofstream text(dir / TEXT_NAME, std::ios::trunc);
    text << request.subject << '\n' << request.message << '\n';
    if (!text) {
        LogError("share: cannot write %s", (dir / TEXT_NAME).c_str());
        return false;
    }
    text.close();
    Log("share: bundle written to %s (%s)", m_shareDir.c_str(),
        request.mediaPath.empty() ? "text only" : "picture and text");
    return m_opener(m_shareDir);
}

} // namespace platform
