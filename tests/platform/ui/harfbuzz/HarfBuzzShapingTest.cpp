// Shaping with HarfBuzz against the unshaped fallback: Thai marks stacked on their base, Latin kerning,
// CJK glyphs from the language's face of the collection, and an atlas baked from shaped glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/FallbackTextShaper.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/harfbuzz/HarfBuzzTextShaper.h"

using namespace platform;

namespace {

class HarfBuzzShapingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        shaped = new TextSystem(std::make_unique<HarfBuzzTextShaper>());
        unshaped = new TextSystem(std::make_unique<FallbackTextShaper>());
        loaded = shaped->LoadFonts(FontSources::SystemDefaults()) &&
                 unshaped->LoadFonts(FontSources::SystemDefaults());
    }
    static void TearDownTestSuite() {
        delete shaped;
        delete unshaped;
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << "the Noto fonts are missing (fonts-noto-core, fonts-noto-cjk)";
    }

    // A glyph's ink box in em units (x right, y up) at its place on the line.
    struct Ink {
        float x0, y0, x1, y1;
    };
    static std::vector<Ink> InkBoxes(TextSystem& text, const ShapedText& s) {
        std::vector<Ink> boxes;
        float pen = 0.0f;
        for (const ShapedGlyph& g : s.glyphs) {
            const FontFace& face = text.fonts().face(g.face);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBox(&face.info, static_cast<int>(g.glyph), &x0, &y0, &x1, &y1);
            const float em = 1.0f / face.unitsPerEm;
            const float x = pen + g.xOffset, y = g.yOffset;
            boxes.push_back({x + x0 * em, y + y0 * em, x + x1 * em, y + y1 * em});
            pen += g.advance;
        }
        return boxes;
    }
    static float Width(const ShapedText& s) {
        float w = 0.0f;
        for (const ShapedGlyph& g : s.glyphs)
            w += g.advance;
        return w;
    }

    static TextSystem* shaped;
    static TextSystem* unshaped;
    static bool loaded;
};

TextSystem* HarfBuzzShapingTest::shaped = nullptr;
TextSystem* HarfBuzzShapingTest::unshaped = nullptr;
bool HarfBuzzShapingTest::loaded = false;

TEST_F(HarfBuzzShapingTest, ThaiToneMarksStackAboveTheVowelOnTheirBase) {
    // "here": two syllables, each a consonant with an upper vowel and a tone mark above it.
    const std::string here = "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88";
    for (TextSystem* t : {shaped, unshaped})
        t->SetLanguage("thai");
    ShapedText hb, plain;
    shaped->Shape(here, hb);
    unshaped->Shape(here, plain);
    ASSERT_EQ(hb.glyphs.size(), 6u);
    ASSERT_EQ(plain.glyphs.size(), 6u);

    // Marks take no room: the syllables sit side by side, each as wide as its consonant.
    const std::vector<Ink> ink = InkBoxes(*shaped, hb);
    for (int syllable : {0, 3}) {
        const ShapedGlyph& base = hb.glyphs[static_cast<std::size_t>(syllable)];
        const Ink& b = ink[static_cast<std::size_t>(syllable)];
        const Ink& vowel = ink[static_cast<std::size_t>(syllable + 1)];
        const Ink& tone = ink[static_cast<std::size_t>(syllable + 2)];
        EXPECT_GT(base.advance, 0.3f);
        EXPECT_EQ(hb.glyphs[static_cast<std::size_t>(syllable + 1)].advance, 0.0f);
        EXPECT_EQ(hb.glyphs[static_cast<std::size_t>(syllable + 2)].advance, 0.0f);
        // Over the consonant, the vowel above its top and the tone mark above the vowel.
        EXPECT_GT(vowel.x1, b.x0);
        EXPECT_LT(tone.x0, b.x1);
        EXPECT_GE(vowel.y0, b.y1 - 0.01f);
        EXPECT_GE(tone.y0, vowel.y1 - 0.01f) << "the tone mark collides with the vowel";
        EXPECT_EQ(hb.glyphs[static_cast<std::size_t>(syllable + 2)].cluster, base.cluster);
    }
    // Without shaping the tone mark keeps its default place and runs into the vowel.
    const std::vector<Ink> plainInk = InkBoxes(*unshaped, plain);
    EXPECT_LT(plainInk[2].y0, plainInk[1].y1);
    EXPECT_NE(hb.glyphs[2].glyph, plain.glyphs[2].glyph);
}

TEST_F(HarfBuzzShapingTest, LatinKerningTightensOnlyTheRightPairs) {
    shaped->SetLanguage("en");
    ShapedText pair, a, v, hh;
    shaped->Shape("AV", pair);
    shaped->Shape("A", a);
    shaped->Shape("V", v);
    shaped->Shape("HH", hh);
    const float kerned = Width(pair), loose = Width(a) + Width(v);
    EXPECT_LT(kerned, loose);
    EXPECT_GT(kerned, 0.8f * loose);
    ShapedText h;
    shaped->Shape("H", h);
    EXPECT_FLOAT_EQ(Width(hh), 2.0f * Width(h));
    // Plain text shapes one glyph per letter with the clusters in order.
    ShapedText word;
    shaped->Shape("Quillfen", word);
    ASSERT_EQ(word.glyphs.size(), 8u);
    for (std::size_t i = 0; i < word.glyphs.size(); ++i)
        EXPECT_EQ(word.glyphs[i].cluster, i);
}

TEST_F(HarfBuzzShapingTest, CjkTextFindsItsGlyphsInTheLanguagesFace) {
    // 直 is drawn differently in Japan and in China: the two faces give it different glyphs.
    const std::string straight = "\xE7\x9B\xB4";
    const struct {
        const char* language;
        FontScript face;
        const char* text;
    } cases[] = {
        {"ja", FontScript::Japanese, "\xE3\x82\x82\xE3\x81\x86\xE4\xB8\x80\xE5\xBA\xA6"},
        {"zhHans", FontScript::SimplifiedChinese, "\xE5\x86\x8D\xE7\x8E\xA9\xE4\xB8\x80\xE6\xAC\xA1"}};
    std::vector<std::uint32_t> straightGlyphs;
    for (const auto& c : cases) {
        shaped->SetLanguage(c.language);
        ShapedText s;
        shaped->Shape(c.text, s);
        ASSERT_EQ(s.glyphs.size(), 4u) << c.language;
        for (const ShapedGlyph& g : s.glyphs) {
            EXPECT_NE(g.glyph, 0u) << c.language;
            EXPECT_EQ(g.face, static_cast<int>(c.face)) << c.language;
            // Full-width, or a little less where the face kerns kana.
            EXPECT_GT(g.advance, 0.8f);
            EXPECT_LE(g.advance, 1.0f);
        }
        shaped->Shape(straight, s);
        straightGlyphs.push_back(s.glyphs[0].glyph);
    }
    EXPECT_NE(straightGlyphs[0], straightGlyphs[1]);
}

TEST_F(HarfBuzzShapingTest, TheAtlasHoldsTheShapedGlyphs) {
    shaped->SetLanguage("thai");
    const std::vector<std::string> strings = {
        "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88"};
    const float sizes[] = {48.0f};
    ASSERT_TRUE(shaped->Bake(strings, sizes));
    ShapedText s;
    shaped->Shape(strings[0], s);
    for (const ShapedGlyph& g : s.glyphs)
        EXPECT_TRUE(shaped->atlas().Contains(g.face, g.glyph, 0)) << g.glyph;
}

} // namespace
