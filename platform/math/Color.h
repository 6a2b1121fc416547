// RGBA colour as four floats, with blending, hex text and byte conversions.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Byte colour, as image data and hex text store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color WHITE;
    static const Color BLACK;
    static const Color CLEAR;
    static const Color RED;
    static const Color GREEN;
    static const Color BLUE;
    static const Color YELLOW;
    static const Color GRAY;

    // Linear blend of every channel at t clamped to [0, 1].
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(a, b, t);
    }
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // Every channel within tolerance; exact == is rarely what colour maths wants.
    static bool Approximately(const Color& a, const Color& b, float tolerance = 1e-4f);

    // Reads "#RRGGBB", "#RRGGBBAA" or the same without '#'; alpha defaults to 1. Bad text leaves
    // out untouched, logs a warning and returns false.
    static bool FromHex(std::string_view text, Color& out);
    // "#RRGGBBAA" (or "#RRGGBB"), upper case, channels clamped to [0, 1] and rounded to bytes.
    std::string ToHex(bool withAlpha = true) const;

    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static constexpr Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    // Channels are clamped to [0, 1] and rounded to the nearest byte.
    Color32 ToColor32() const;
    static constexpr Color FromColor32(const Color32& c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel-wise product: tinting.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend constexpr Color operator*(float k, const Color& x) { return x * k; }
};

inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
// The warmer yellow game engines usually mean, not pure (1, 1, 0).
inline constexpr Color Color::YELLOW{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::GRAY{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace platform
