// One loaded font face: its file bytes (shared within a collection), its stb_truetype handle and metrics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/ui/FontBytes.h"

namespace platform {

// Which face of the library; the order is the fallback order's default.
enum class FontScript : std::uint8_t {
    Latin,
    Thai,
    Japanese,
    Korean,
    SimplifiedChinese,
    TraditionalChinese,
    // Pictograms at private-use code points (an icon font), drawn through the same atlas as text.
    Icons,
    Count
};

struct FontFace {
    FontScript script = FontScript::Latin;
    std::string name;
    // The whole file (a collection is read once and shared by its faces).
    std::shared_ptr<const FontBytes> file;
    // The face within a collection (0 for a single font).
    int collectionIndex = 0;
    stbtt_fontinfo info{};
    bool loaded = false;
    // A stand-in for a face whose file was missing (another face's glyphs).
    bool substitute = false;
    float unitsPerEm = 1000.0f;
    // Line metrics in em units (descent is negative).
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineGap = 0.0f;

    // The glyph for a code point, 0 when the face has none.
    int GlyphFor(char32_t cp) const { return loaded ? stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) : 0; }
    bool Has(char32_t cp) const { return GlyphFor(cp) != 0; }
    float lineHeight() const { return ascent - descent + lineGap; }
};

} // namespace platform
