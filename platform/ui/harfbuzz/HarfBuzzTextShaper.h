// Shaping with HarfBuzz: contextual forms, kerning and mark placement (Thai vowels and tone marks stack
// where a reader expects them). The glyph ids go to the atlas, which rasterises them with stb_truetype.
#pragma once

#include <array>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextShaper.h"

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;

namespace platform {

class HarfBuzzTextShaper : public TextShaper {
public:
    HarfBuzzTextShaper();
    ~HarfBuzzTextShaper() override;
    HarfBuzzTextShaper(const HarfBuzzTextShaper&) = delete;
    HarfBuzzTextShaper& operator=(const HarfBuzzTextShaper&) = delete;

    const char* name() const override { return "harfbuzz"; }
    void Shape(const FontFace& face, int faceId, std::span<const char32_t> text, int start, int length,
               std::vector<ShapedGlyph>& out) override;

private:
    struct Font {
        const void* data = nullptr;
        int index = -1;
        hb_blob_t* blob = nullptr;
        hb_face_t* face = nullptr;
        hb_font_t* font = nullptr;
    };
    Font* FontFor(const FontFace& face, int faceId);
    static void Release(Font& font);

    std::array<Font, FontLibrary::FACE_COUNT> m_fonts{};
    hb_buffer_t* m_buffer = nullptr;
};

} // namespace platform
