// Thai through the face's layout tables; the rest through the fallback.
#include "platform/ui/OpenTypeTextShaper.h"

namespace platform {
namespace {

constexpr char32_t SARA_AM = 0x0E33, NIKHAHIT = 0x0E4D, SARA_AA = 0x0E32;

bool IsThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

// The marks written above the consonant, which SARA AM's NIKHAHIT goes before.
bool IsAboveMark(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || (c >= 0x0E47 && c <= 0x0E4E);
}

} // namespace

OpenTypeTextShaper::OpenTypeTextShaper() {
    m_glyphs.reserve(256);
}

const OpenTypeLayout* OpenTypeTextShaper::LayoutFor(const FontFace& face, int faceId) {
    if (faceId < 0 || faceId >= static_cast<int>(m_layouts.size()) || !face.loaded || !face.file)
        return nullptr;
    OpenTypeLayout& l = m_layouts[static_cast<std::size_t>(faceId)];
    // A reload of the library brings other bytes: read the tables again.
    if (l.source() != face.file->data()) l.Load(face, "thai");
    return l.loaded() ? &l : nullptr;
}

void OpenTypeTextShaper::Shape(const FontFace& face, int faceId, std::span<const char32_t> text, int start,
                               int length, std::vector<ShapedGlyph>& out) {
    const int end = std::min(start + length, static_cast<int>(text.size()));
    bool thai = false;
    for (int i = start; i < end && !thai; ++i)
        thai = IsThai(text[static_cast<std::size_t>(i)]);
    const OpenTypeLayout* layout =
        thai && face.script == FontScript::Thai ? LayoutFor(face, faceId) : nullptr;
    if (!layout) {
        m_fallback.Shape(face, faceId, text, start, length, out);
        return;
    }
    // Code points to glyphs; a mark joins its base's cluster, as a reader counts them.
    m_glyphs.clear();
    std::uint32_t cluster = static_cast<std::uint32_t>(start);
    for (int i = start; i < end; ++i) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        if (!IsCombiningMark(c) && c != SARA_AM) cluster = static_cast<std::uint32_t>(i);
        auto push = [&](char32_t cp) {
            LayoutGlyph g;
            g.glyph = static_cast<std::uint16_t>(face.GlyphFor(cp));
            g.cluster = cluster;
            m_glyphs.push_back(g);
        };
        // A face that cannot write NIKHAHIT on its own keeps SARA AM for its own substitutions.
        if (c != SARA_AM || !face.Has(NIKHAHIT) || !face.Has(SARA_AA)) {
            push(c);
            continue;
        }
        // SARA AM is NIKHAHIT and SARA AA; the NIKHAHIT goes under any tone mark already above the base.
        int at = static_cast<int>(m_glyphs.size());
        for (int k = i - 1; k >= start && IsAboveMark(text[static_cast<std::size_t>(k)]); --k)
            --at;
        push(NIKHAHIT);
        const LayoutGlyph nikhahit = m_glyphs.back();
        m_glyphs.pop_back();
        m_glyphs.insert(m_glyphs.begin() + at, nikhahit);
        push(SARA_AA);
    }
    layout->Substitute(m_glyphs);
    // Advances of the glyphs the substitutions left (a ligature has its own).
    for (LayoutGlyph& g : m_glyphs) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, g.glyph, &advance, &bearing);
        g.advance = advance;
    }
    layout->Position(m_glyphs);
    const float toEm = 1.0f / face.unitsPerEm;
    for (const LayoutGlyph& g : m_glyphs) {
        ShapedGlyph s;
        s.glyph = g.glyph;
        s.cluster = g.cluster;
        s.advance = static_cast<float>(g.advance) * toEm;
        s.xOffset = static_cast<float>(g.xOffset) * toEm;
        s.yOffset = static_cast<float>(g.yOffset) * toEm;
        s.face = static_cast<std::uint8_t>(faceId);
        out.push_back(s);
    }
}

} // namespace platform
