// The browser's shaper against HarfBuzz: every Thai text of the translation table, and words that need each
// of the font's Thai rules, come out with HarfBuzz's glyphs, clusters and mark positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/OpenTypeTextShaper.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/harfbuzz/HarfBuzzTextShaper.h"

using namespace platform;

namespace {

class OpenTypeShaperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        reference = new TextSystem(std::make_unique<HarfBuzzTextShaper>());
        browser = new TextSystem(std::make_unique<OpenTypeTextShaper>());
        loaded = reference->LoadFonts(FontSources::SystemDefaults()) &&
                 browser->LoadFonts(FontSources::SystemDefaults());
        reference->SetLanguage("thai");
        browser->SetLanguage("thai");
    }
    static void TearDownTestSuite() {
        delete reference;
        delete browser;
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << "the Noto fonts are missing (fonts-noto-core, fonts-noto-cjk)";
    }

    // Where each glyph's origin lands (pen plus offset), in em units.
    struct Placed {
        std::uint32_t glyph;
        std::uint32_t cluster;
        float x, y;
    };
    static std::vector<Placed> Place(const ShapedText& s) {
        std::vector<Placed> out;
        float pen = 0.0f;
        for (const ShapedGlyph& g : s.glyphs) {
            out.push_back({g.glyph, g.cluster, pen + g.xOffset, g.yOffset});
            pen += g.advance;
        }
        return out;
    }

    // The same glyphs, clusters and places as HarfBuzz, to a thousandth of an em.
    static void ExpectSameAsHarfBuzz(const std::string& text) {
        ShapedText want, got;
        reference->Shape(text, want);
        browser->Shape(text, got);
        const std::vector<Placed> w = Place(want), g = Place(got);
        ASSERT_EQ(w.size(), g.size()) << "glyph count of \"" << text << "\"";
        for (std::size_t i = 0; i < w.size(); ++i) {
            EXPECT_EQ(w[i].glyph, g[i].glyph) << "glyph " << i << " of \"" << text << "\"";
            EXPECT_EQ(w[i].cluster, g[i].cluster) << "cluster of glyph " << i << " of \"" << text << "\"";
            EXPECT_NEAR(w[i].x, g[i].x, 1e-3f) << "x of glyph " << i << " of \"" << text << "\"";
            EXPECT_NEAR(w[i].y, g[i].y, 1e-3f) << "y of glyph " << i << " of \"" << text << "\"";
        }
        // Only the emoji of the share messages (handed to the share sheet, never drawn) have no glyph.
        int emoji = 0;
        for (char32_t c : got.codePoints)
            emoji += c >= 0x1F000 ? 1 : 0;
        EXPECT_EQ(got.missingCodePoints, emoji) << "\"" << text << "\"";
    }

    static TextSystem* reference;
    static TextSystem* browser;
    static bool loaded;
};

TextSystem* OpenTypeShaperTest::reference = nullptr;
TextSystem* OpenTypeShaperTest::browser = nullptr;
bool OpenTypeShaperTest::loaded = false;

TEST_F(OpenTypeShaperTest, WordsThatNeedEachThaiRuleMatchHarfBuzz) {
    const char* words[] = {
        "น้ำ",    // SARA AM after a tone mark: NIKHAHIT goes under the tone mark
        "ทำ",    // SARA AM alone
        "ที่",     // a tone mark stacked on an upper vowel
        "ปี่",     // a tall consonant pushes its marks left
        "ฟ้า",    // a tall consonant with a tone mark alone
        "ญุ",     // YO YING loses its tail above a lower vowel
        "ฐู",     // THO THAN loses its tail above a lower vowel
        "ฎุ ฏุ",   // DO CHADA, TO PATAK short forms
        "ปั้น",    // MAI HAN-AKAT and a tone mark on a tall consonant
        "กิ่ง",    // an upper vowel and a tone mark
        "ก่",     // a tone mark alone sits low
        "ฤๅ ฦๅ", // the ligatures of RU and LU with LAKKHANGYAO
        "เล่นอีกครั้ง", "ได้รับรางวัล 100 เหรียญ!",
    };
    for (const char* w : words)
        ExpectSameAsHarfBuzz(w);
}

TEST_F(OpenTypeShaperTest, EveryThaiTextOfTheTranslationTableMatchesHarfBuzz) {
    const char* assets = std::getenv("QF_ASSETS");
    ASSERT_NE(assets, nullptr) << "QF_ASSETS names the assets folder (ctest sets it)";
    std::ifstream in(std::string(assets) + "/localization.json");
    ASSERT_TRUE(in.good());
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(table.is_discarded());
    int texts = 0;
    for (const auto& entry : table.value("list", nlohmann::json::array()))
        for (const auto& t : entry.value("translations", nlohmann::json::array()))
            if (t.value("lang", "") == "thai") {
                ExpectSameAsHarfBuzz(t.value("text", ""));
                ++texts;
            }
    EXPECT_GT(texts, 50) << "the table's Thai texts were not found";
}

// The marks of a Thai word sit above and below their consonant, not beside it as unshaped text leaves
// them; other scripts come out as the fallback shapes them.
TEST_F(OpenTypeShaperTest, MarksStackOnTheirBaseAndOtherScriptsPassThrough) {
    ShapedText s;
    browser->Shape("ที่", s);
    ASSERT_EQ(s.glyphs.size(), 3u);
    const float baseAdvance = s.glyphs[0].advance;
    EXPECT_GT(baseAdvance, 0.3f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(s.glyphs[static_cast<std::size_t>(i)].advance, 0.0f) << "mark " << i;
        EXPECT_EQ(s.glyphs[static_cast<std::size_t>(i)].cluster, 0u) << "mark " << i << " joins its base";
    }
    // The tone mark's ink stands above the upper vowel's, and both above the consonant's.
    auto inkTop = [&](std::size_t i, bool bottom) {
        const FontFace& face = browser->fonts().face(s.glyphs[i].face);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBox(&face.info, static_cast<int>(s.glyphs[i].glyph), &x0, &y0, &x1, &y1);
        return static_cast<float>(bottom ? y0 : y1) / face.unitsPerEm + s.glyphs[i].yOffset;
    };
    EXPECT_GE(inkTop(1, true), inkTop(0, false) - 0.02f);
    EXPECT_GE(inkTop(2, true), inkTop(1, false) - 0.02f);

    ShapedText latin, plain;
    browser->Shape("Level 12", latin);
    TextSystem unshaped;
    ASSERT_TRUE(unshaped.LoadFonts(FontSources::SystemDefaults()));
    unshaped.SetLanguage("thai");
    unshaped.Shape("Level 12", plain);
    ASSERT_EQ(latin.glyphs.size(), plain.glyphs.size());
    for (std::size_t i = 0; i < latin.glyphs.size(); ++i) {
        EXPECT_EQ(latin.glyphs[i].glyph, plain.glyphs[i].glyph);
        EXPECT_FLOAT_EQ(latin.glyphs[i].advance, plain.glyphs[i].advance);
    }
}

// A face whose layout tables are cut short lays out without them instead of reading past its bytes.
TEST_F(OpenTypeShaperTest, ATruncatedFontShapesWithoutReadingPastItsBytes) {
    const FontFace& thai = browser->fonts().face(FontScript::Thai);
    ASSERT_TRUE(thai.loaded);
    for (std::size_t keep : {std::size_t{64}, thai.file->size() / 2, thai.file->size() - 100}) {
        FontFace cut = thai;
        auto bytes = FontBytes::FromBytes(
            std::vector<unsigned char>(thai.file->data(), thai.file->data() + static_cast<long>(keep)));
        // stb_truetype reads the glyphs from the whole file; only the layout sees the cut copy.
        OpenTypeLayout layout;
        cut.file = bytes;
        layout.Load(cut, "thai");
        std::vector<LayoutGlyph> glyphs(4);
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            glyphs[i].glyph = static_cast<std::uint16_t>(thai.GlyphFor(U"ที่น"[i]));
        layout.Substitute(glyphs);
        layout.Position(glyphs);
        EXPECT_EQ(glyphs.size(), 4u) << keep;
    }
}

} // namespace
