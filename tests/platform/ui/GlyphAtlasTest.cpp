// The glyph atlas: every glyph of the strings it was baked from is in it, sizes merge and are chosen for a
// text's pixel size, what was not baked is a counted miss, and missing font files fall back.
#include <gtest/gtest.h>

#include "FontsFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiRenderTarget.h"

using namespace platform;

namespace {

class GlyphAtlasTest : public FontsFixture {
protected:
};

TEST_F(GlyphAtlasTest, BakesEveryCharacterOfTheStringsAtEverySize) {
    const struct {
        const char* language;
        std::vector<std::string> strings;
    } cases[] = {
        {"en", {"ENDLESS MODE", "Thank You!", "TAP TO TURN"}},
        {"ru", {"НОВЫЙ РЕКОРД", "ΕΠΊΠΕΔΟ", "TIẾP TỤC", "ÇOK İYİ"}},
        {"thai", {"เล่นอีกครั้ง", "ที่นี่"}},
        {"ja", {"もう一度プレイ", "ハイスコア"}},
        {"zhHant", {"再玩一次", "最高分"}},
    };
    const float sizes[] = {30.0f, 60.0f};
    for (const auto& c : cases) {
        text->SetLanguage(c.language);
        ASSERT_TRUE(text->Bake(c.strings, sizes)) << c.language;
        GlyphAtlas& atlas = text->atlas();
        ASSERT_EQ(atlas.tierCount(), 2);
        ShapedText shaped;
        for (const std::string& s : c.strings) {
            text->Shape(s, shaped);
            EXPECT_EQ(shaped.missingCodePoints, 0) << s;
            for (const ShapedGlyph& g : shaped.glyphs)
                for (int tier = 0; tier < atlas.tierCount(); ++tier)
                    EXPECT_TRUE(atlas.Contains(g.face, g.glyph, tier)) << s << " glyph " << g.glyph;
        }
        // Digits and Latin letters are always there, for counters and names.
        text->Shape("0123456789 xyz", shaped);
        for (const ShapedGlyph& g : shaped.glyphs)
            EXPECT_TRUE(atlas.Contains(g.face, g.glyph, 0));
        EXPECT_LE(atlas.width(), GlyphAtlas::MAX_TEXTURE_SIZE);
    }
}

TEST_F(GlyphAtlasTest, GlyphsAreRasterisedWhereTheirCellsSay) {
    const std::vector<std::string> strings = {"W"};
    const float sizes[] = {64.0f};
    ASSERT_TRUE(text->Bake(strings, sizes));
    GlyphAtlas& atlas = text->atlas();
    ShapedText shaped;
    text->Shape("W", shaped);
    const GlyphAtlas::Cell* cell = atlas.Find(shaped.glyphs[0].face, shaped.glyphs[0].glyph, 0);
    ASSERT_NE(cell, nullptr);
    // A W at 64 px is about 60 px wide and sits on the baseline.
    EXPECT_GT(cell->size.x, 40.0f);
    EXPECT_NEAR(cell->offset.y + cell->size.y, 0.0f, 1.5f);
    long coverage = 0;
    const int x0 = static_cast<int>(cell->uv.x * atlas.width()),
              y0 = static_cast<int>(cell->uv.y * atlas.height());
    for (int y = 0; y < static_cast<int>(cell->size.y); ++y)
        for (int x = 0; x < static_cast<int>(cell->size.x); ++x)
            coverage += atlas.pixels()[static_cast<std::size_t>((y0 + y) * atlas.width() + x0 + x)];
    EXPECT_GT(coverage, 255L * 200);
}

TEST_F(GlyphAtlasTest, ItsSolidTexelIsFullyCoveredWhereverBilinearSamplingReaches) {
    glm::vec2 uv;
    EXPECT_FALSE(GlyphAtlas().SolidTexel(uv));
    const std::vector<std::string> strings = {"ABC", "xyz"};
    const float sizes[] = {24.0f, 48.0f};
    ASSERT_TRUE(text->Bake(strings, sizes));
    const GlyphAtlas& atlas = text->atlas();
    ASSERT_TRUE(atlas.SolidTexel(uv));
    const float x = uv.x * atlas.width() - 0.5f, y = uv.y * atlas.height() - 0.5f;
    // The four texels a linear filter blends at the sample point, and one more on each side for rounding.
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 2; ++dx) {
            const int tx = static_cast<int>(std::floor(x)) + dx, ty = static_cast<int>(std::floor(y)) + dy;
            EXPECT_EQ(atlas.pixels()[static_cast<std::size_t>(ty * atlas.width() + tx)], 255)
                << tx << "," << ty;
        }
}

TEST_F(GlyphAtlasTest, SizesMergeAndAreChosenForAText) {
    const std::vector<std::string> strings = {"A"};
    const float sizes[] = {40.0f, 80.0f, 20.0f, 41.0f};
    ASSERT_TRUE(text->Bake(strings, sizes));
    GlyphAtlas& atlas = text->atlas();
    ASSERT_EQ(atlas.tierCount(), 3);
    const struct {
        float wanted;
        float chosen;
    } cases[] = {{10.0f, 20.0f}, {20.5f, 20.0f}, {30.0f, 41.0f},
                 {41.0f, 41.0f}, {78.0f, 80.0f}, {300.0f, 80.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(atlas.tierPixelSize(atlas.TierFor(c.wanted)), c.chosen) << c.wanted;
}

TEST_F(GlyphAtlasTest, AGlyphThatWasNotBakedIsACountedMissWarnedOnce) {
    const std::vector<std::string> strings = {"PLAY"};
    const float sizes[] = {32.0f};
    ASSERT_TRUE(text->Bake(strings, sizes));
    ShapedText shaped;
    text->Shape("字字", shaped);
    LogCapture log;
    for (const ShapedGlyph& g : shaped.glyphs)
        EXPECT_EQ(text->atlas().Find(g.face, g.glyph, 0), nullptr);
    EXPECT_EQ(text->atlas().misses(), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Short of room, the large size keeps the digits and Latin letters; the other glyphs come from the small
// size, scaled, so nothing goes missing. A glyph set too big even for that drops the large size.
TEST_F(GlyphAtlasTest, TooManyGlyphsLeaveTheLargeSizeTheCommonGlyphsOrDropIt) {
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) {
        // UTF-8 of a three-byte code point.
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    text->SetLanguage("zhHans");
    const std::vector<std::string> strings = {many};
    const float sizes[] = {24.0f, 200.0f};
    {
        LogCapture log;
        ASSERT_TRUE(text->Bake(strings, sizes));
        GlyphAtlas& atlas = text->atlas();
        ASSERT_EQ(atlas.tierCount(), 2);
        EXPECT_EQ(atlas.fullTiers(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "from 200 px up only the common glyphs"));
        ShapedText digit, han;
        text->Shape("7", digit);
        text->Shape(std::string_view(many.data(), 3), han);
        int used = -1;
        EXPECT_NE(atlas.FindNearest(digit.glyphs[0].face, digit.glyphs[0].glyph, 1, used), nullptr);
        EXPECT_EQ(used, 1);
        EXPECT_NE(atlas.FindNearest(han.glyphs[0].face, han.glyphs[0].glyph, 1, used), nullptr);
        EXPECT_EQ(used, 0);
        EXPECT_EQ(atlas.misses(), 0);
    }
    // Not even the smaller size holds them all: sizes go.
    const float big[] = {200.0f, 256.0f};
    LogCapture log;
    text->Bake(strings, big);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropping the 256 px size"));
}

TEST(FontLibraryTest, AMissingFileGivesOneErrorAndASubstituteFace) {
    FontSources sources = FontSources::SystemDefaults();
    sources.thai = "/nonexistent/NotoSansThai-Regular.ttf";
    sources.latin = "/nonexistent/NotoSans-Regular.ttf";
    LogCapture log;
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Load(sources));
    // Latin came from the fallback file; Thai is drawn with it.
    EXPECT_TRUE(fonts.face(FontScript::Latin).loaded);
    EXPECT_TRUE(fonts.face(FontScript::Thai).substitute);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NotoSansThai"));

    FontLibrary none;
    EXPECT_FALSE(none.Load(FontSources{}));
}

TEST(FontLibraryTest, TheLanguageChoosesTheCjkFace) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Load(FontSources::SystemDefaults()));
    const struct {
        const char* language;
        FontScript primary;
    } cases[] = {{"ja", FontScript::Japanese},
                 {"ko", FontScript::Korean},
                 {"zhHans", FontScript::SimplifiedChinese},
                 {"zhHant", FontScript::TraditionalChinese},
                 {"thai", FontScript::Thai},
                 {"greek", FontScript::Latin}};
    for (const auto& c : cases) {
        fonts.SetLanguage(c.language);
        EXPECT_EQ(fonts.primaryFace(), static_cast<int>(c.primary)) << c.language;
    }
    // Thai text in an English interface still finds the Thai face; a mark stays with its base.
    fonts.SetLanguage("en");
    const int thai = fonts.FaceFor(U'\u0E17', -1);
    EXPECT_EQ(thai, static_cast<int>(FontScript::Thai));
    EXPECT_EQ(fonts.FaceFor(U'\u0E48', thai), thai);
    EXPECT_EQ(fonts.FaceFor(U'A', thai), static_cast<int>(FontScript::Latin));
}

// Keeps what each upload handed it.
class TexelTarget : public UiRenderTarget {
public:
    UiDrawList& drawList() override { return list; }
    int CreateAlphaTexture(int width, int height, const std::uint8_t* pixels) override {
        texels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        return ++made;
    }
    void DestroyTexture(int) override { ++destroyed; }

    UiDrawList list;
    std::vector<std::uint8_t> texels;
    int made = 0;
    int destroyed = 0;
};

TEST_F(GlyphAtlasTest, TheTextureTakesTheTexelsAndAnotherTargetGetsTheSameAgain) {
    const std::vector<std::string> strings = {"HIGH SCORE", "TRIES"};
    const float sizes[] = {30.0f, 60.0f};
    ASSERT_TRUE(text->Bake(strings, sizes));
    const std::vector<std::uint8_t> baked = text->atlas().pixels();
    ASSERT_FALSE(baked.empty());

    TexelTarget first;
    const int texture = text->UploadAtlas(first);
    EXPECT_EQ(texture, 1);
    EXPECT_EQ(first.texels, baked);
    EXPECT_FALSE(text->atlas().hasPixels()) << "the texture holds the texels now";
    EXPECT_EQ(text->UploadAtlas(first), texture) << "nothing changed: no new upload";
    EXPECT_EQ(first.made, 1);

    // The cells still find their glyphs, and a second target is handed the same texels.
    const int tier = text->atlas().TierFor(30.0f);
    ShapedText shaped;
    text->Shape("TRIES", shaped);
    for (const ShapedGlyph& g : shaped.glyphs)
        EXPECT_NE(text->atlas().Find(g.face, g.glyph, tier), nullptr);
    TexelTarget second;
    EXPECT_GT(text->UploadAtlas(second), 0);
    EXPECT_EQ(second.texels, baked);
    EXPECT_EQ(text->atlas().misses(), 0);
}

} // namespace
