// The parts of a face's OpenType layout tables that a script with stacking marks needs without a shaping
// engine: GSUB single, multiple, ligature and chained-context substitutions, and GPOS pair kerning,
// mark-to-base and mark-to-mark attachment, applied for one script's default language.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/FontFace.h"

namespace platform {

// A glyph while it is laid out: positions in font units, y up; `cluster` follows it through substitutions.
struct LayoutGlyph {
    std::uint16_t glyph = 0;
    std::uint32_t cluster = 0;
    int advance = 0;
    int xOffset = 0;
    int yOffset = 0;
};

class OpenTypeLayout {
public:
    // Reads the face's GDEF, GSUB and GPOS for `script` (a four-letter tag such as "thai"), else for the
    // default script. A face without them substitutes and positions nothing.
    void Load(const FontFace& face, const char* script);
    bool loaded() const { return m_data != nullptr; }
    const void* source() const { return m_data; }

    // ccmp, locl, rlig, liga, clig, calt: the forms the script needs, in lookup order.
    void Substitute(std::vector<LayoutGlyph>& glyphs) const;
    // kern, mark, mkmk (abvm, blwm, dist too): advances of marks become 0, then pairs are kerned and marks
    // are put on their anchors.
    void Position(std::vector<LayoutGlyph>& glyphs) const;

    // The GDEF class of a glyph (1 base, 2 ligature, 3 mark, 4 component; 0 unknown).
    int GlyphClass(std::uint16_t glyph) const;

private:
    struct Lookup {
        std::uint32_t offset = 0;
        std::uint16_t type = 0;
        std::uint16_t flag = 0;
        std::uint16_t filterSet = 0;
        std::vector<std::uint32_t> subtables;
    };
    struct Table {
        std::uint32_t offset = 0;
        // The lookups of the wanted features, in lookup order.
        std::vector<std::uint16_t> active;
        std::vector<Lookup> lookups;
    };

    void LoadTable(Table& table, std::uint32_t offset, const char* script, const char* const* features,
                   bool gpos);
    std::uint16_t U16(std::uint32_t at) const;
    std::int16_t S16(std::uint32_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint32_t at) const;
    // The glyph's index in a coverage table, -1 when not covered.
    int Coverage(std::uint32_t table, std::uint16_t glyph) const;
    int ClassOf(std::uint32_t classDef, std::uint16_t glyph) const;
    bool InMarkSet(int set, std::uint16_t glyph) const;
    bool Skipped(const Lookup& lookup, std::uint16_t glyph) const;
    // The next (step 1) or previous (step -1) glyph from `i` the lookup does not skip; -1 when none.
    int Next(const Lookup& lookup, const std::vector<LayoutGlyph>& glyphs, int i, int step) const;

    // GSUB: true when the lookup changed something at `i`; `i` moves past what it consumed.
    bool ApplySubst(const Lookup& lookup, std::vector<LayoutGlyph>& glyphs, int& i, int depth) const;
    bool ApplySubstSubtable(const Lookup& lookup, std::uint16_t type, std::uint32_t st,
                            std::vector<LayoutGlyph>& glyphs, int& i, int depth) const;
    bool ChainContext(const Lookup& lookup, std::uint32_t st, std::vector<LayoutGlyph>& glyphs, int& i,
                      int depth) const;
    // GPOS
    void ApplyPos(const Lookup& lookup, std::vector<LayoutGlyph>& glyphs, std::vector<int>& attachedTo,
                  std::vector<int>& anchorDx, std::vector<int>& anchorDy) const;
    bool PairPos(const Lookup& lookup, std::uint32_t st, std::vector<LayoutGlyph>& glyphs, int i) const;
    bool MarkAttach(const Lookup& lookup, std::uint16_t type, std::uint32_t st,
                    std::vector<LayoutGlyph>& glyphs, int i, std::vector<int>& attachedTo,
                    std::vector<int>& anchorDx, std::vector<int>& anchorDy) const;
    void Anchor(std::uint32_t at, int& x, int& y) const;
    void ValueRecord(std::uint32_t at, std::uint16_t format, LayoutGlyph& g) const;

    const unsigned char* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_gdef = 0;
    std::uint32_t m_glyphClassDef = 0;
    std::vector<std::uint32_t> m_markSets;
    std::uint32_t m_markAttachClassDef = 0;
    Table m_gsub;
    Table m_gpos;
};

} // namespace platform
