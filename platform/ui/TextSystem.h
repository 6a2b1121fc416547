// Text for the interface: the font library, the shaper (HarfBuzz or the fallback) and the glyph atlas,
// with the two steps that join them: shaping a string into glyphs, and baking the atlas for a set of
// strings. One per game; canvases share it.
//
//   platform::TextSystem text(std::make_unique<platform::HarfBuzzTextShaper>());
//   text.LoadFonts(platform::FontSources::SystemDefaults());
//   text.SetLanguage("thai");
//   canvas->SetTextSystem(&text);
//   canvas->BakeText(everyTranslationOfTheLanguage);   // start-up and after a language switch
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/ShapedText.h"
#include "platform/ui/TextArranger.h"
#include "platform/ui/TextShaper.h"

namespace platform {

class UiRenderTarget;

class TextSystem {
public:
    // Without a shaper, the fallback (no shaping) is used.
    explicit TextSystem(std::unique_ptr<TextShaper> shaper = nullptr);
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    bool LoadFonts(const FontSources& sources);
    // The game's language code; the faces' order changes, so every label shapes again and the atlas must
    // be baked again for the new strings.
    void SetLanguage(std::string_view code);

    FontLibrary& fonts() { return m_fonts; }
    const FontLibrary& fonts() const { return m_fonts; }
    TextShaper& shaper() { return *m_shaper; }
    GlyphAtlas& atlas() { return m_atlas; }
    // Shared by the labels: arranging is one label at a time on the main thread.
    TextArranger& arranger() { return m_arranger; }
    const GlyphAtlas& atlas() const { return m_atlas; }
    // Changes whenever shaped texts go stale (fonts loaded, language switched).
    int generation() const { return m_generation; }

    // Shapes UTF-8 text; paragraphs end at "\r\n", "\n" or "\r". Allocates only when `out` must grow.
    void Shape(std::string_view utf8, ShapedText& out);

    // Bakes every glyph of `strings` (plus printable ASCII, for numbers and names) at the pixel sizes.
    bool Bake(std::span<const std::string> strings, std::span<const float> pixelSizes);
    // Characters of the last bake's strings that no face has (drawn as the missing-glyph box), leaving out
    // the pictographs beyond U+1F000 that only texts handed to the share sheet use.
    int bakeMissing() const { return m_bakeMissing; }
    char32_t bakeFirstMissing() const { return m_bakeFirstMissing; }
    // The strings of the last bake, for baking again at new sizes after the window changed.
    const std::vector<std::string>& bakedStrings() const { return m_bakedStrings; }

    // Makes or replaces the atlas texture after a bake; cheap when nothing changed. The texture id. The
    // atlas' own copy of the texels goes once the texture has them; a later target gets a fresh bake.
    int UploadAtlas(UiRenderTarget& target);
    int atlasTexture() const { return m_texture; }

private:
    void ShapeParagraph(int start, int end, ShapedText& out);
    void MarkBreaks(int firstGlyph, int runEnd, ShapedText& out);

    FontLibrary m_fonts;
    std::unique_ptr<TextShaper> m_shaper;
    GlyphAtlas m_atlas;
    TextArranger m_arranger;
    int m_generation = 1;
    int m_bakeMissing = 0;
    char32_t m_bakeFirstMissing = 0;
    ShapedText m_scratch;
    std::vector<std::string> m_bakedStrings;
    std::vector<float> m_bakedSizes;
    UiRenderTarget* m_uploadedTo = nullptr;
    int m_uploadedRevision = 0;
    int m_texture = 0;
};

} // namespace platform
