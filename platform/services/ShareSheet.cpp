// The checks every share sheet makes before it opens.
#include "platform/services/ShareSheet.h"

#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {

// Turns away a request without an authority, or one whose picture path names no regular file, and
// otherwise returns what Present answers.
bool ShareSheet::Share(const Request& request) {
    // Cleared before the checks, so a refused share does not keep the flag of an earlier one.
    m_copied = false;
    if (request.authority.empty()) {
        LogWarning("share: no file-provider authority; the share sheet is not opened");
        return false;
    }
    if (!request.mediaPath.empty()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(request.mediaPath, error)) {
            LogWarning("share: no file at %s yet; the share sheet is not opened", request.mediaPath.c_str());
            return false;
        }
    }
    return Present(request);
}

} // namespace platform
