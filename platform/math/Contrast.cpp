// Relative luminance and contrast ratio from sRGB channels.
#include "platform/math/Contrast.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Clamps each sRGB channel to 0..1, decodes it to linear light and sums the weighted channels into
// a luminance; the contrast ratio then divides the lighter by the darker, whichever argument comes
// first.
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

} // namespace

float RelativeLuminance(const Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace platform
