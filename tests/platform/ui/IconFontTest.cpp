// Icons through the text path: private-use code points come from the icon font in every language, sit in
// the atlas beside the letters, and a missing icon font is one error line while text still draws.
#include <gtest/gtest.h>

#include "FontsFixture.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextSystem.h"

namespace platform {
namespace {

// The coin (monetization_on) and the padlock of the game's screens.
constexpr char32_t COIN = 0xE263;
constexpr char32_t LOCK = 0xE897;

TEST(IconFontTest, PrivateUseCodePointsComeFromTheIconFontInEveryLanguage) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Load(FontSources::SystemDefaults()));
    if (!fonts.face(FontScript::Icons).loaded)
        GTEST_SKIP() << "fonts-material-design-icons-iconfont is missing";
    const int icons = static_cast<int>(FontScript::Icons);
    for (const char* lang : {"en", "ja", "ko", "zhHans", "zhHant", "thai", "greek"}) {
        fonts.SetLanguage(lang);
        EXPECT_EQ(fonts.FaceFor(COIN, -1), icons) << lang;
        // After a letter as well: an icon beside a caption is not taken for a mark of it.
        EXPECT_EQ(fonts.FaceFor(LOCK, fonts.primaryFace()), icons) << lang;
        EXPECT_NE(fonts.FaceFor(U'A', icons), icons) << lang << ": letters stay with the text faces";
    }
}

TEST(IconFontTest, AMissingIconFontIsOneErrorAndTextStillDraws) {
    FontSources sources = FontSources::SystemDefaults();
    sources.icons = "/nonexistent/MaterialIcons-Regular.ttf";
    LogCapture log;
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Load(sources));
    EXPECT_FALSE(fonts.face(FontScript::Icons).loaded);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MaterialIcons-Regular.ttf"));
    EXPECT_TRUE(fonts.face(FontScript::Latin).loaded);
    // The icon falls back to the primary face, which draws its missing-glyph box.
    EXPECT_EQ(fonts.FaceFor(COIN, -1), fonts.primaryFace());
}

TEST(IconFontTest, AnIconBesideACaptionIsBakedAndShapedWithIt) {
    TextSystem text;
    ASSERT_TRUE(text.LoadFonts(FontSources::SystemDefaults()));
    if (!text.fonts().face(FontScript::Icons).loaded)
        GTEST_SKIP() << "fonts-material-design-icons-iconfont is missing";
    // U+E263 then a space and the digits, as the coin counter writes them.
    const std::string caption = "\xEE\x89\xA3 10";
    const std::vector<std::string> strings = {caption};
    const float sizes[] = {32.0f};
    ASSERT_TRUE(text.Bake(strings, sizes));
    const FontFace& icons = text.fonts().face(FontScript::Icons);
    const int tier = text.atlas().TierFor(32.0f);
    const GlyphAtlas::Cell* cell = text.atlas().Find(static_cast<int>(FontScript::Icons),
                                                     static_cast<std::uint32_t>(icons.GlyphFor(COIN)), tier);
    ASSERT_NE(cell, nullptr) << "the coin is in the atlas";
    EXPECT_GT(cell->size.x, 16.0f) << "and drawn at the size asked for";
}

} // namespace
} // namespace platform
