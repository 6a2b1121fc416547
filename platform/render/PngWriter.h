// Writes RGBA pixels to a PNG file (stb_image_write).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// `rgba` holds width x height pixels of four bytes; `bottomUp` when the first row is the picture's bottom (as
// GL reads a framebuffer). Logs and returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp);

} // namespace platform
