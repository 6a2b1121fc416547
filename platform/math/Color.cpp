// Hex text and byte conversions of Color.
#include "platform/math/Color.h"

#include "platform/log/Log.h"

#include <cmath>

namespace platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Limits are applied before the conversion, so the rounded value always fits a byte. A channel of
// 0.5 becomes 127.5, which lround takes away from zero to 128.
std::uint8_t ToByte(float channel) {
    // NaN reads as 0 rather than whatever the cast would make of it.
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

} // namespace

// A NaN channel fails its comparison, so such colours are never approximately equal, even to
// themselves.
bool Color::Approximately(const Color& a, const Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

bool Color::FromHex(std::string_view text, Color& out) {
    // The original text is kept for the warnings; only this view loses the '#'.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    // Besides fixing the format, this guarantees an even count, so digits[i + 1] below stays in
    // range.
    if (digits.size() != 6 && digits.size() != 8) {
        LogWarning("Color: \"%.*s\" is not #RRGGBB or #RRGGBBAA",
                   static_cast<int>(text.size() > 32 ? 32 : text.size()), text.data());
        return false;
    }
    // Alpha starts at 255 so that six digits, which fill only the first three bytes, give an
    // opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int hi = HexDigit(digits[i]);
        int lo = HexDigit(digits[i + 1]);
        if (hi < 0 || lo < 0) {
            LogWarning("Color: \"%.*s\" has a character that is not a hex digit",
                       static_cast<int>(text.size()), text.data());
            return false;
        }
        // For "FF8000" the pairs give 255, then 8 * 16 + 0 = 128, then 0.
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = FromColor32(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
    return true;
}

std::string Color::ToHex(bool withAlpha) const {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    Color32 c = ToColor32();
    const std::uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    std::string text = "#";
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        // High four bits first, then the low four: 128 gives '8' and then '0'.
        text += DIGITS[channels[i] >> 4];
        text += DIGITS[channels[i] & 0xF];
    }
    return text;
}

// Rounding undoes the division by 255 in FromColor32, so a byte colour survives the trip through
// floats unchanged.
Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

} // namespace platform
