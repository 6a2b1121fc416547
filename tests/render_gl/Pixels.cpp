// Region and colour checks over captured frames, and the optional PNG dump.
#include "tests/render_gl/Pixels.h"

#include <cmath>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/render/PngWriter.h"

namespace render_gl_test {

// Reads captured frames as tightly packed RGBA rows and reduces them to counts that a test can put
// a bound on. At() finds a pixel at (y * width + x) * 4, so (3, 2) in a 180 wide image starts at
// byte 1452; it does no range check, so the coordinates must lie inside the image. The comparisons
// look at red, green and blue and ignore alpha.
platform::Color32 Image::At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Near(platform::Color32 p, const platform::Color& c, int tolerance) {
    const platform::Color32 want = c.ToColor32();
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

int CountShadeOf(const Image& img, const platform::Color& color, float minShade, int tolerance) {
    int n = 0;
    const float sum = color.r + color.g + color.b;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const platform::Color32 p = img.At(x, y);
            // Estimates the shade from the channel sums, then tests whether the colour scaled by
            // it matches. A pixel summing to 362 against a colour summing to 2.84 gives about 0.5.
            // The colour must not be black, as its sum is the divisor.
            const float k = (p.r + p.g + p.b) / 255.0f / sum;
            if (k < minShade || k > 1.05f) continue;
            if (Near(p, color * k, tolerance)) ++n;
        }
    }
    return n;
}

int DifferentPixels(const Image& a, const Image& b) {
    // Frames of different size count as wholly different.
    if (a.rgba.size() != b.rgba.size()) return a.width * a.height;
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
    return n;
}

int DarkerPixels(const Image& a, const Image& b, int threshold) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        const int sa = a.rgba[i] + a.rgba[i + 1] + a.rgba[i + 2];
        const int sb = b.rgba[i] + b.rgba[i + 1] + b.rgba[i + 2];
        // With a threshold of 20, a sum falling from 300 to 279 counts and one falling to 280 does
        // not.
        if (sb < sa - threshold) ++n;
    }
    return n;
}

std::string Describe(platform::Color32 p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

void SaveShot(const Image& img, const std::string& name) {
    const char* dir = std::getenv("QF_RENDER_SHOTS");
    if (!dir || !*dir) return;
    // The result is ignored because the call also fails when the directory already exists. It
    // makes one level only, so the parent must be there.
    mkdir(dir, 0755);
    platform::WritePng(std::string(dir) + "/" + name, img.width, img.height, img.rgba.data(), false);
}

} // namespace render_gl_test
