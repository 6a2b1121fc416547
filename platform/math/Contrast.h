// How well one colour reads on another: relative luminance and the contrast ratio of the accessibility
// guidelines (1 for equal colours up to 21 for black on white).
#pragma once

#include "platform/math/Color.h"

namespace platform {

// Relative luminance of an sRGB colour (alpha ignored), 0 for black to 1 for white.
float RelativeLuminance(const Color& c);
// (lighter + 0.05) / (darker + 0.05); texts want at least 4.5.
float ContrastRatio(const Color& a, const Color& b);

} // namespace platform
