// Writes the frame drawn into the window's back buffer to PNG files, before it is presented.
#pragma once

#include <string>
#include <vector>

namespace desktop {

class FrameCapture {
public:
    // Reads the `width` × `height` back buffer of the current context and writes it to every path (the same
    // picture for moments that fell into one frame). False, after a log line, when a file cannot be written.
    bool Write(int width, int height, const std::vector<std::string>& paths);

private:
    std::vector<unsigned char> m_pixels;
};

} // namespace desktop
