// Forwards screenshot requests to the renderer in use.
#include "platform/render/ScreenCapture.h"

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"

namespace platform {

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    Renderer* renderer = Renderer::Current();
    if (!renderer) {
        LogWarning("ScreenCapture: no renderer; '%s' is not written", path.c_str());
        return;
    }
    renderer->RequestCapture(path);
}

} // namespace platform
