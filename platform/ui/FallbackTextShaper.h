// Shaping without a shaping engine: one glyph per code point from the face's character map, advances from
// its metrics and pair kerning. Good for Latin, Greek, Cyrillic and CJK; Thai marks are not placed.
#pragma once

#include "platform/ui/TextShaper.h"

namespace platform {

class FallbackTextShaper : public TextShaper {
public:
    const char* name() const override { return "fallback"; }
    void Shape(const FontFace& face, int faceId, std::span<const char32_t> text, int start, int length,
               std::vector<ShapedGlyph>& out) override;
};

} // namespace platform
