// The game's way to save a screenshot: the current renderer writes the finished frame to a PNG at the end of
// the frame. Without a renderer the request is logged and dropped.
#pragma once

#include <string>

namespace platform {

class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& path);
};

} // namespace platform
