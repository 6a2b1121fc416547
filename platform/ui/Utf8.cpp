// UTF-8 decoding with the standard's rejections: overlong forms, surrogates and values past U+10FFFF.
#include "platform/ui/Utf8.h"

namespace platform {

// Decodes one code point per call: the lead byte gives the length and the first bits, and each
// continuation byte adds six more. Callers must keep pos below text.size(), since the lead byte is
// read without a check.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    // A sequence cut off by the end of the text.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = byte(pos + static_cast<std::size_t>(i));
        if ((c & 0xC0) != 0x80) {
            // Steps over the lead alone, so the byte that broke the sequence is tried as a lead
            // next.
            ++pos;
            return REPLACEMENT_CHARACTER;
        }
        // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t MIN_FOR_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
    pos += static_cast<std::size_t>(extra) + 1;
    // C0 80 gives 0, below the two-byte minimum of 0x80, and is consumed whole as one replacement.
    if (cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return REPLACEMENT_CHARACTER;
    return cp;
}

} // namespace platform
