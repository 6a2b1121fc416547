// Character-map shaping with stb_truetype's kerning.
#include "platform/ui/FallbackTextShaper.h"

namespace platform {

// Turns a range of code points into glyphs one by one, appending to the output with advances
// scaled from font units to em. Each cluster is the index in the whole text, not in the range, and
// a range past the text's end is cut short.
void FallbackTextShaper::Shape(const FontFace& face, int faceId, std::span<const char32_t> text, int start,
                               int length, std::vector<ShapedGlyph>& out) {
    if (!face.loaded) return;
    const float toEm = 1.0f / face.unitsPerEm;
    int previous = 0;
    const int end = start + length;
    for (int i = start; i < end && i < static_cast<int>(text.size()); ++i) {
        const int glyph =
            stbtt_FindGlyphIndex(&face.info, static_cast<int>(text[static_cast<std::size_t>(i)]));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
        // Kerning belongs to the pair, so it corrects the glyph already written: 600 units with a
        // kern of -50 at 1000 per em becomes 0.55.
        if (previous != 0 && !out.empty())
            out.back().advance +=
                static_cast<float>(stbtt_GetGlyphKernAdvance(&face.info, previous, glyph)) * toEm;
        ShapedGlyph g;
        g.glyph = static_cast<std::uint32_t>(glyph);
        g.cluster = static_cast<std::uint32_t>(i);
        g.advance = static_cast<float>(advance) * toEm;
        g.face = static_cast<std::uint8_t>(faceId);
        out.push_back(g);
        previous = glyph;
    }
}

} // namespace platform
