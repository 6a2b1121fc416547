// Share bundles on disk, and the file browser started through posix_spawn (never a shell).
#include "platform/services/FolderShareSheet.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/log/Log.h"

extern char** environ;

namespace platform {

FolderShareSheet::FolderShareSheet(std::string shareDir, FolderOpener opener)
    : m_shareDir(std::move(shareDir)), m_opener(opener ? std::move(opener) : FolderOpener(&OpenWithXdg)) {}

#ifndef __EMSCRIPTEN__
namespace {

// The full path of `program` in one of PATH's folders, or empty when none has it.
std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty or relative entry would run whatever lies in the current folder.
        if (dir.empty() || dir.front() != '/') continue;
        std::string candidate = std::string(dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The file browsers started earlier, collected once they have ended so none lingers as a zombie.
void ReapEnded(std::vector<pid_t>& children) {
    std::erase_if(children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::vector<pid_t>& StartedChildren() {
    static std::vector<pid_t> children;
    return children;
}

} // namespace
#endif

bool FolderShareSheet::OpenWithXdg(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    // The browser has no file browser to open; the web host shares through its own sheet.
    LogWarning("share: no file browser here; the bundle stays in %s", folder.c_str());
    return false;
#else
    std::vector<pid_t>& children = StartedChildren();
    ReapEnded(children);
    const std::string program = FindOnPath("xdg-open");
    if (program.empty()) {
        LogWarning("share: there is no xdg-open to show the folder; the bundle is in %s", folder.c_str());
        return false;
    }
    // An absolute path, so a folder name can never read as an option of xdg-open.
    std::error_code error;
    std::string path = std::filesystem::absolute(folder, error).string();
    if (error) path = folder;
    std::string name = program;
    char* argv[] = {name.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        LogError("share: could not start %s for %s: %s", program.c_str(), path.c_str(), std::strerror(rc));
        return false;
    }
    children.push_back(pid);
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
