// Screen captures through the renderer.
#include "platform/services/ScreenCapture.h"

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"

namespace platform {

// Passes the path to the current renderer, which takes the capture as a request; without a
// renderer the call only logs.
void RendererScreenCapture::CaptureTo(const std::string& path) {
    if (Renderer* renderer = Renderer::Current()) {
        renderer->RequestCapture(path);
        return;
    }
    Log("screen capture: no renderer; %s is not written", path.c_str());
}

} // namespace platform
