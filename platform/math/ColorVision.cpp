// Contrast, CIELAB distance and colour-vision simulation of sRGB colours.
#include "platform/math/ColorVision.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace platform {
namespace {

// Decodes sRGB colours to linear light and derives luminance, Lab coordinates or a simulated view
// from it. The measurements start with ToLinear, which clamps each channel to 0..1, so an
// out-of-range colour counts as its clamped one. The simulation alone returns through FromLinear,
// and it carries alpha across by itself.
float ChannelToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ChannelFromLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    // The split is 0.04045 / 12.92, the linear value of the decoder's own split, so each branch
    // undoes its counterpart.
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Rows of each matrix as published; glm is column-major, so they are written transposed.
glm::mat3 FromRows(const float (&m)[9]) {
    return glm::mat3(m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]);
}

const glm::mat3& Simulation(ColorBlindness kind) {
    // Each row sums to 1 within rounding, so greys and white come through unchanged; a mistyped
    // entry would tint them.
    static const glm::mat3 protan = FromRows({0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                              0.099216f, -0.003882f, -0.048116f, 1.051998f});
    static const glm::mat3 deutan = FromRows({0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                              0.047413f, -0.011820f, 0.042940f, 0.968881f});
    static const glm::mat3 tritan = FromRows({1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                              0.147602f, 0.004733f, 0.691367f, 0.303900f});
    static const glm::mat3 none(1.0f);
    switch (kind) {
    case ColorBlindness::Protanopia:
        return protan;
    case ColorBlindness::Deuteranopia:
        return deutan;
    case ColorBlindness::Tritanopia:
        return tritan;
    case ColorBlindness::None:
        break;
    }
    return none;
}

float LabF(float t) {
    constexpr float EPSILON = 216.0f / 24389.0f;
    constexpr float KAPPA = 24389.0f / 27.0f;
    // Both branches meet at EPSILON: the cube root of 216/24389 is 6/29, and (8 + 16) / 116 is the
    // same. The straight part avoids the cube root's steep slope near black and gives 16/116 at
    // zero, which makes L exactly cancel to about 0.
    return t > EPSILON ? std::cbrt(t) : (KAPPA * t + 16.0f) / 116.0f;
}

} // namespace

const char* ColorBlindnessName(ColorBlindness kind) {
    switch (kind) {
    case ColorBlindness::Protanopia:
        return "protanopia";
    case ColorBlindness::Deuteranopia:
        return "deuteranopia";
    case ColorBlindness::Tritanopia:
        return "tritanopia";
    case ColorBlindness::None:
        break;
    }
    return "normal vision";
}

glm::vec3 ToLinear(const Color& srgb) {
    return {ChannelToLinear(srgb.r), ChannelToLinear(srgb.g), ChannelToLinear(srgb.b)};
}

Color FromLinear(const glm::vec3& linear) {
    return {ChannelFromLinear(linear.x), ChannelFromLinear(linear.y), ChannelFromLinear(linear.z), 1.0f};
}

float RelativeLuminance(const Color& srgb) {
    return glm::dot(ToLinear(srgb), glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // Max and min make the argument order irrelevant, and 0.05 keeps the divisor above zero for
    // black.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec3 ToLab(const Color& srgb) {
    const glm::vec3 l = ToLinear(srgb);
    // XYZ relative to the D65 white.
    const float x = glm::dot(l, glm::vec3(0.4124564f, 0.3575761f, 0.1804375f)) / 0.95047f;
    const float y = glm::dot(l, glm::vec3(0.2126729f, 0.7151522f, 0.0721750f));
    const float z = glm::dot(l, glm::vec3(0.0193339f, 0.1191920f, 0.9503041f)) / 1.08883f;
    // Dividing by the white point brings white to about 1 on all three axes, so it lands at L =
    // 100 with a and b near 0.
    const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float DeltaE(const Color& a, const Color& b) {
    return glm::distance(ToLab(a), ToLab(b));
}

Color SimulateColorBlindness(const Color& srgb, ColorBlindness kind) {
    // Returning early skips the clamping and the round trip, so the input comes back bit for bit.
    if (kind == ColorBlindness::None) return srgb;
    // The matrices have negative entries, so products can leave 0..1: pure red under protanopia
    // gets a blue of -0.003882, which becomes 0.
    Color out = FromLinear(glm::clamp(Simulation(kind) * ToLinear(srgb), 0.0f, 1.0f));
    // FromLinear sets alpha to 1, so the original is put back.
    out.a = srgb.a;
    return out;
}

} // namespace platform
