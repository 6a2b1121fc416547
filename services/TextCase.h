// Upper- and lower-casing of UTF-8 text by the Unicode case mapping of Latin, Greek and Cyrillic.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Scripts without case (Thai, CJK, Arabic, emoji...) pass through unchanged, and so do bytes that are not
// valid UTF-8, so casing never loses text.
class TextCase {
public:
    // Language rules on top of the Unicode mapping.
    enum class Rules {
        Default,
        // Dotted and dotless i: i → İ, ı → I.
        Turkish,
        // Greek capitals carry no accent: the tonos is dropped, and a vowel losing it before ι or υ gives
        // that letter a dialytika so the pair still reads as two vowels (άι → ΑΪ).
        Greek,
    };

    // ß becomes SS (the full mapping); every other letter maps to one letter.
    static std::string ToUpper(std::string_view text, Rules rules = Rules::Default);
    static std::string ToLower(std::string_view text);

    // One letter's simple mapping; letters without a case mapping come back as they are.
    static char32_t UpperOf(char32_t c);
    static char32_t LowerOf(char32_t c);

    // White space as a regular expression's \s sees it: ASCII space and controls and the Unicode separators.
    static bool IsWhiteSpace(char32_t c);

    // Reads the code point at `pos` and moves past it. An invalid or cut-off sequence yields false and moves
    // one byte, so callers can copy that byte as it is.
    static bool NextCodePoint(std::string_view text, std::size_t& pos, char32_t& out);
    static void AppendUtf8(std::string& out, char32_t c);
};
