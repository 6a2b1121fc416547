// HarfBuzz fonts made once per face over the bytes the font library already holds; one reused buffer.
#include "platform/ui/harfbuzz/HarfBuzzTextShaper.h"

#include <hb.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

// The language tells HarfBuzz which local forms to pick (CJK punctuation, Thai).
const char* LanguageTag(FontScript script) {
    switch (script) {
    case FontScript::Thai:
        return "th";
    case FontScript::Japanese:
        return "ja";
    case FontScript::Korean:
        return "ko";
    case FontScript::SimplifiedChinese:
        return "zh-Hans";
    case FontScript::TraditionalChinese:
        return "zh-Hant";
    default:
        return "en";
    }
}

} // namespace

HarfBuzzTextShaper::HarfBuzzTextShaper() : m_buffer(hb_buffer_create()) {
    // Room for a long label up front, so shaping during play reuses the buffer's memory.
    hb_buffer_pre_allocate(m_buffer, 256);
}

HarfBuzzTextShaper::~HarfBuzzTextShaper() {
    for (Font& f : m_fonts)
        Release(f);
    hb_buffer_destroy(m_buffer);
}

void HarfBuzzTextShaper::Release(Font& font) {
    if (font.font) hb_font_destroy(font.font);
    if (font.face) hb_face_destroy(font.face);
    if (font.blob) hb_blob_destroy(font.blob);
    font = Font{};
}

HarfBuzzTextShaper::Font* HarfBuzzTextShaper::FontFor(const FontFace& face, int faceId) {
    if (faceId < 0 || faceId >= static_cast<int>(m_fonts.size()) || !face.loaded || !face.file)
        return nullptr;
    Font& f = m_fonts[static_cast<std::size_t>(faceId)];
    // A reload of the library (or a substitute face) brings other bytes: make the font again.
    if (f.font && f.data == face.file->data() && f.index == face.collectionIndex) return &f;
    Release(f);
    f.data = face.file->data();
    f.index = face.collectionIndex;
    f.blob =
        hb_blob_create(reinterpret_cast<const char*>(face.file->data()),
                       static_cast<unsigned>(face.file->size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    f.face = hb_face_create(f.blob, static_cast<unsigned>(face.collectionIndex));
    f.font = hb_font_create(f.face);
    const int upem = static_cast<int>(hb_face_get_upem(f.face));
    hb_font_set_scale(f.font, upem, upem);
    if (hb_face_get_glyph_count(f.face) == 0) {
        LogError("HarfBuzzTextShaper: HarfBuzz cannot read '%s'", face.name.c_str());
        Release(f);
        return nullptr;
    }
    return &f;
}

void HarfBuzzTextShaper::Shape(const FontFace& face, int faceId, std::span<const char32_t> text, int start,
                               int length, std::vector<ShapedGlyph>& out) {
    Font* font = FontFor(face, faceId);
    if (!font || length <= 0) return;
    hb_buffer_clear_contents(m_buffer);
    hb_buffer_add_codepoints(m_buffer, reinterpret_cast<const hb_codepoint_t*>(text.data()),
                             static_cast<int>(text.size()), static_cast<unsigned>(start), length);
    hb_buffer_guess_segment_properties(m_buffer);
    // Every language the game ships writes left to right.
    hb_buffer_set_direction(m_buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(m_buffer, hb_language_from_string(LanguageTag(face.script), -1));
    hb_shape(font->font, m_buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(m_buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(m_buffer, &count);
    const float toEm = 1.0f / static_cast<float>(hb_face_get_upem(font->face));
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.glyph = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.advance = static_cast<float>(pos[i].x_advance) * toEm;
        g.xOffset = static_cast<float>(pos[i].x_offset) * toEm;
        g.yOffset = static_cast<float>(pos[i].y_offset) * toEm;
        g.face = static_cast<std::uint8_t>(faceId);
        out.push_back(g);
    }
}

} // namespace platform
