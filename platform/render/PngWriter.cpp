// PNG files through stb_image_write, whose code is compiled here and kept private to this file.
#include "platform/render/PngWriter.h"

// Static: the writer's functions stay private to this file, so no other copy can clash with them.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/log/Log.h"

namespace platform {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp) {
    if (!rgba || width <= 0 || height <= 0) {
        LogError("PngWriter: no picture to write to '%s' (%d x %d)", path.c_str(), width, height);
        return false;
    }
    stbi_flip_vertically_on_write(bottomUp ? 1 : 0);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok) LogError("PngWriter: '%s' could not be written", path.c_str());
    return ok != 0;
}

} // namespace platform
