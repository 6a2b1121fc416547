// How far apart two colours look: contrast ratios, CIELAB distances and colour-blindness simulation, so a
// palette can be judged the way a player with any eyes would see it.
#pragma once

#include <glm/vec3.hpp>

#include "platform/math/Color.h"

namespace platform {

enum class ColorBlindness { None, Protanopia, Deuteranopia, Tritanopia };

const char* ColorBlindnessName(ColorBlindness kind);

// sRGB channels (0…1) to linear light and back.
glm::vec3 ToLinear(const Color& srgb);
Color FromLinear(const glm::vec3& linear);

// Relative luminance of an sRGB colour (0 black, 1 white); alpha is ignored.
float RelativeLuminance(const Color& srgb);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
float ContrastRatio(const Color& a, const Color& b);

// CIELAB (D65) of an sRGB colour, and the CIE 1976 distance between two colours.
glm::vec3 ToLab(const Color& srgb);
float DeltaE(const Color& a, const Color& b);

// The colour as a viewer with the full form of the deficiency sees it: the simulation matrices of
// Machado, Oliveira and Fernandes (2009) at severity 1, applied in linear light and clamped to the gamut.
Color SimulateColorBlindness(const Color& srgb, ColorBlindness kind);

} // namespace platform
