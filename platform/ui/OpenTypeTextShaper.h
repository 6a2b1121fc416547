// Shaping for builds without HarfBuzz (the browser): Thai runs get the font's own substitutions and mark
// anchors (OpenTypeLayout), with SARA AM split and its NIKHAHIT moved before the tone marks as a Thai
// shaper does; every other run is mapped one glyph per code point by the fallback shaper.
#pragma once

#include <array>
#include <vector>

#include "platform/ui/FallbackTextShaper.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/OpenTypeLayout.h"

namespace platform {

class OpenTypeTextShaper : public TextShaper {
public:
    OpenTypeTextShaper();
    const char* name() const override { return "opentype"; }
    void Shape(const FontFace& face, int faceId, std::span<const char32_t> text, int start, int length,
               std::vector<ShapedGlyph>& out) override;

private:
    const OpenTypeLayout* LayoutFor(const FontFace& face, int faceId);

    FallbackTextShaper m_fallback;
    std::array<OpenTypeLayout, FontLibrary::FACE_COUNT> m_layouts{};
    std::vector<LayoutGlyph> m_glyphs;
};

} // namespace platform
