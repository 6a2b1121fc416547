// Turning a run of code points in one face into positioned glyphs. HarfBuzz does it properly on desktop;
// the fallback maps code points to glyphs one by one for builds without it; the browser may later shape
// with its own canvas text behind the same interface.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/FontFace.h"

namespace platform {

// Advances and offsets are in em units (multiply by the font size); y offsets point up.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    // Index of the first code point of the glyph's cluster in the shaped text.
    std::uint32_t cluster = 0;
    float advance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    std::uint8_t face = 0;
    std::uint8_t flags = 0;
};

class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual const char* name() const = 0;
    // Shapes text[start, start + length) with `face` and appends the glyphs to `out` in visual order
    // (left to right); the rest of `text` is context. `faceId` goes into each glyph's `face`.
    virtual void Shape(const FontFace& face, int faceId, std::span<const char32_t> text, int start,
                       int length, std::vector<ShapedGlyph>& out) = 0;
};

} // namespace platform
