// Picture checks for the GL tests: a captured frame, colour comparisons by region rather than exact pixels,
// and saving a frame where QF_RENDER_SHOTS points (for a person to look at).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace render_gl_test {

// RGBA bytes, top row first.
struct Image {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;

    platform::Color32 At(int x, int y) const;
};

// Every channel within `tolerance` (0..255) of the colour.
bool Near(platform::Color32 pixel, const platform::Color& color, int tolerance);
// Pixels that are the colour shaded by a factor from `minShade` to 1 (lighting), within `tolerance`.
int CountShadeOf(const Image& img, const platform::Color& color, float minShade, int tolerance);
int DifferentPixels(const Image& a, const Image& b);
// Pixels of `b` darker than in `a` by more than `threshold` (sum of channels).
int DarkerPixels(const Image& a, const Image& b, int threshold);
std::string Describe(platform::Color32 pixel);
// Writes the frame as a PNG into $QF_RENDER_SHOTS (made if missing); nothing when it is unset.
void SaveShot(const Image& img, const std::string& name);

} // namespace render_gl_test
