// A text after shaping: its code points, its glyphs in em units and its paragraphs (split at line breaks).
// Independent of the font size, so a label re-arranges for a new size or width without shaping again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/TextShaper.h"

namespace platform {

// ShapedGlyph::flags
inline constexpr std::uint8_t GLYPH_CLUSTER_START = 1;
// White space: no width at the end of a line, skipped at the start of a wrapped one.
inline constexpr std::uint8_t GLYPH_SPACE = 2;
// A line may break after this glyph (after a space, between CJK characters, after a hyphen).
inline constexpr std::uint8_t GLYPH_BREAK_AFTER = 4;

struct ShapedParagraph {
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct ShapedText {
    std::vector<char32_t> codePoints;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedParagraph> paragraphs;
    // Line metrics of the language's primary face, em units.
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineGap = 0.0f;
    // Code points no face has (drawn as the missing-glyph box).
    int missingCodePoints = 0;

    void Reserve(std::size_t glyphCount) {
        codePoints.reserve(glyphCount);
        glyphs.reserve(glyphCount);
        paragraphs.reserve(8);
    }
    void Clear() {
        codePoints.clear();
        glyphs.clear();
        paragraphs.clear();
        missingCodePoints = 0;
    }
};

} // namespace platform
