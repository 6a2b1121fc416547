// glReadPixels into a kept buffer, then stb_image_write; GL rows run bottom-up, PNG rows top-down.
#include "app/desktop/FrameCapture.h"

#include <GLES3/gl3.h>

// Our own copy of the writer, private to this file, so it never clashes with another one in the program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/log/Log.h"

namespace desktop {

bool FrameCapture::Write(int width, int height, const std::vector<std::string>& paths) {
    if (width <= 0 || height <= 0 || paths.empty()) return false;
    m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        platform::LogError("capture: could not read the %dx%d frame back", width, height);
        return false;
    }
    // A window's alpha says nothing about what the player sees.
    for (std::size_t i = 3; i < m_pixels.size(); i += 4) m_pixels[i] = 255;
    stbi_flip_vertically_on_write(1);
    bool ok = true;
    for (const std::string& path : paths) {
        if (stbi_write_png(path.c_str(), width, height, 4, m_pixels.data(), width * 4) == 0) {
            platform::LogError("capture: could not write %s", path.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace desktop
