// The engine's screen capture: writes the finished frame to a PNG, possibly some frames later.
#pragma once

#include <string>

namespace platform {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Asked for at the end of a frame; a host without pictures writes nothing.
    virtual void CaptureTo(const std::string& path) = 0;
};

// Hands the request to the current renderer; with none (headless), nothing is written.
class RendererScreenCapture : public ScreenCapture {
public:
    void CaptureTo(const std::string& path) override;
};

} // namespace platform
