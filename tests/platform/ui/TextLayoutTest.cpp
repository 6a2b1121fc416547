// Text layout with the unshaped fallback: line breaks as the texts write them, wrapping inside the rect,
// the nine alignments, best fit, and UTF-8 that is not well formed.
#include <gtest/gtest.h>

#include "FontsFixture.h"

#include <cmath>
#include <string>

#include "platform/ui/TextArranger.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/Utf8.h"

using namespace platform;

namespace {

// Checks text layout in two stages: shaping turns a string into a `ShapedText`, then the arranger
// places its glyphs in a box. `Lay` runs both and leaves the shaped text and the glyphs in the
// fixture, where each call replaces the previous result. Font size enters only at the second
// stage, so the best-fit tests shape once and then measure the same text at several sizes. The
// UTF-8 test at the end needs no fixture and drives the decoder directly.
class TextLayoutTest : public FontsFixture {
protected:
    TextBlock Lay(const std::string& s, TextLayoutSettings settings) {
        text->Shape(s, shaped);
        return arranger.Arrange(shaped, settings, glyphs);
    }
    ShapedText shaped;
    TextArranger arranger;
    std::vector<LaidGlyph> glyphs;
};

// A CR LF pair counts as one break, while a lone CR or LF counts as one too. Empty lines are
// counted, so a text of nothing but one break has two lines.
TEST_F(TextLayoutTest, LineBreaksAsTheTextsWriteThem) {
    const struct {
        const char* text;
        int lines;
    } cases[] = {
        {"HIGH\r\n12", 2}, {"LEVEL \r\n007", 2}, {"a\nb\r\nc", 3}, {"a\r\n\r\nb", 3},
        {"one\rtwo", 2},   {"no break", 1},      {"\r\n", 2},
    };
    TextLayoutSettings s;
    // Roomy enough that nothing wraps, so only written breaks add lines.
    s.box = {1000.0f, 1000.0f};
    for (const auto& c : cases)
        EXPECT_EQ(Lay(c.text, s).lines, c.lines) << c.text;
}

TEST_F(TextLayoutTest, LinesStackByTheLineHeightWithTheBreakNotDrawn) {
    TextLayoutSettings s;
    s.fontSize = 40.0f;
    s.box = {1000.0f, 1000.0f};
    Lay("HIGH\r\n12", s);
    // Four letters and two digits: the break adds no glyph, and index 4 is the first digit of the
    // second line. The assert also guards the indexing below.
    ASSERT_EQ(glyphs.size(), 6u);
    // The metrics are per unit of font size, hence the factor 40. Descent is a signed value, so
    // subtracting it adds the depth below the baseline.
    const float lineHeight = (shaped.ascent - shaped.descent + shaped.lineGap) * 40.0f;
    EXPECT_NEAR(glyphs[4].position.y - glyphs[0].position.y, lineHeight, 1e-3f);
    EXPECT_EQ(glyphs[4].position.x, 0.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesInsideTheRect) {
    TextLayoutSettings s;
    s.fontSize = 40.0f;
    const std::string phrase = "TAP TO TURN AND TAP TO JUMP";
    s.box = {100000.0f, 1000.0f};
    // The unwrapped width is measured first so that the box widths below are fractions of it and
    // do not depend on the font's advances.
    const float oneLine = Lay(phrase, s).width;
    for (float width : {0.3f * oneLine, 0.5f * oneLine, 0.8f * oneLine}) {
        s.box.x = width;
        const TextBlock b = Lay(phrase, s);
        EXPECT_GT(b.lines, 1) << width;
        EXPECT_LE(b.width, width + 0.01f) << width;
        // Every line starts with a word: a wrap never leaves a space at the left edge.
        for (std::size_t i = 1; i < glyphs.size(); ++i) {
            // Here y grows downwards, so a larger y than the previous glyph's marks the start of a
            // line.
            if (glyphs[i].position.y > glyphs[i - 1].position.y) {
                EXPECT_EQ(glyphs[i].position.x, 0.0f);
            }
        }
    }
    s.wrap = false;
    s.box.x = 0.3f * oneLine;
    const TextBlock unwrapped = Lay(phrase, s);
    EXPECT_EQ(unwrapped.lines, 1);
    // With wrapping off the text runs past the box on one line, and only the `fits` flag reports
    // it.
    EXPECT_FALSE(unwrapped.fits);
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectBreaksBetweenCharacters) {
    TextLayoutSettings s;
    s.fontSize = 40.0f;
    s.box = {60.0f, 1000.0f};
    const TextBlock b = Lay("CONGRATULATIONS", s);
    EXPECT_GT(b.lines, 3);
    // The word has 15 letters: breaking inside it neither drops a glyph nor adds a hyphen.
    EXPECT_EQ(glyphs.size(), 15u);
}

TEST_F(TextLayoutTest, ChineseAndJapaneseWrapBetweenCharacters) {
    text->SetLanguage("ja");
    TextLayoutSettings s;
    s.fontSize = 40.0f;
    s.box = {130.0f, 1000.0f};
    const TextBlock b = Lay("もう一度プレイ", s);
    // Seven characters without a space, each about 40 wide: three fit into 130 and a fourth would
    // not, which gives 3 + 3 + 1.
    EXPECT_EQ(b.lines, 3);
    EXPECT_LE(b.width, 130.0f);
}

// Where a line may break in a word of Japanese katakana or Korean: around the word, never inside it.
TEST_F(TextLayoutTest, KatakanaAndKoreanWordsWrapWhole) {
    const struct {
        const char* lang;
        const char* text;
        // Characters a line holds, and the glyph that must start the second line.
        float perLine;
        std::size_t secondLineStarts;
    } cases[] = {
        {"ja", "週間ランキング", 5.5f, 2},   // not 週間ランキ / ング
        {"ja", "ランキング", 4.5f, 0},       // too long for a line: shrink or break, but alone
        {"ko", "최고 점수", 3.5f, 3},        // at the space, not 최고 점 / 수
        {"zhHans", "排行榜排行榜", 4.5f, 4}, // Chinese still breaks between any characters
    };
    for (const auto& c : cases) {
        text->SetLanguage(c.lang);
        TextLayoutSettings s;
        s.fontSize = 40.0f;
        // One ideograph's width: the unit of these boxes.
        s.wrap = false;
        const float em = Lay("\xE4\xB8\x80", s).width;
        s.wrap = true;
        s.box = {c.perLine * em, 1000.0f};
        const TextBlock b = Lay(c.text, s);
        ASSERT_GT(glyphs.size(), c.secondLineStarts) << c.text;
        if (c.secondLineStarts == 0) {
            EXPECT_TRUE(b.brokeWord) << c.text << ": a word wider than the line is told as such";
            continue;
        }
        const LaidGlyph& first = glyphs[c.secondLineStarts];
        EXPECT_GT(first.position.y, glyphs[0].position.y) << c.text;
        EXPECT_EQ(first.position.x, 0.0f) << c.text << ": the second line starts with the word";
        for (std::size_t i = 0; i < c.secondLineStarts; ++i)
            EXPECT_EQ(glyphs[i].position.y, glyphs[0].position.y) << c.text << " glyph " << i;
    }
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlockToNineAnchors) {
    TextLayoutSettings s;
    s.fontSize = 40.0f;
    s.box = {400.0f, 300.0f};
    s.alignment = UiAlignment::UpperLeft;
    const TextBlock b = Lay("OK", s);
    const glm::vec2 upperLeft = glyphs[0].position;
    // The room left around the block. Each alignment shifts the first glyph from its upper-left
    // place by a fraction of this room, with y counted downwards: MiddleCenter adds half of both,
    // LowerRight all of both.
    const glm::vec2 free(400.0f - b.width, 300.0f - b.height);
    const struct {
        UiAlignment alignment;
        glm::vec2 fraction;
    } cases[] = {{UiAlignment::UpperCenter, {0.5f, 0.0f}}, {UiAlignment::UpperRight, {1.0f, 0.0f}},
                 {UiAlignment::MiddleLeft, {0.0f, 0.5f}},  {UiAlignment::MiddleCenter, {0.5f, 0.5f}},
                 {UiAlignment::LowerCenter, {0.5f, 1.0f}}, {UiAlignment::LowerRight, {1.0f, 1.0f}}};
    for (const auto& c : cases) {
        s.alignment = c.alignment;
        Lay("OK", s);
        EXPECT_NEAR(glyphs[0].position.x, upperLeft.x + free.x * c.fraction.x, 1e-3f) << int(c.alignment);
        EXPECT_NEAR(glyphs[0].position.y, upperLeft.y + free.y * c.fraction.y, 1e-3f) << int(c.alignment);
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    TextLayoutSettings s;
    s.box = {300.0f, 100.0f};
    text->Shape("CONTINUE?", shaped);
    const float size = arranger.BestFit(shaped, s, 10.0f, 200.0f);
    s.fontSize = size;
    EXPECT_TRUE(arranger.Measure(shaped, s).fits);
    // One unit more must fail, which pins the result to within a unit of the largest size that
    // fits.
    s.fontSize = size + 1.0f;
    EXPECT_FALSE(arranger.Measure(shaped, s).fits);
    // The text still fits at 20, so the search stops at its upper limit.
    EXPECT_EQ(arranger.BestFit(shaped, s, 10.0f, 20.0f), 20.0f);
    // Nothing fits: the smallest size.
    s.box = {5.0f, 5.0f};
    EXPECT_EQ(arranger.BestFit(shaped, s, 10.0f, 200.0f), 10.0f);
}

// A tall box would take a long word larger in two broken halves; best fit shrinks it onto one line instead,
// and words still wrap at their spaces.
TEST_F(TextLayoutTest, BestFitShrinksAWordRatherThanBreakIt) {
    TextLayoutSettings s;
    s.box = {120.0f, 200.0f};
    text->Shape("ACHIEVEMENTS", shaped);
    s.fontSize = arranger.BestFit(shaped, s, 5.0f, 60.0f);
    TextBlock b = arranger.Measure(shaped, s);
    EXPECT_EQ(b.lines, 1);
    EXPECT_FALSE(b.brokeWord);
    text->Shape("FREE COINS", shaped);
    s.fontSize = arranger.BestFit(shaped, s, 5.0f, 60.0f);
    b = arranger.Measure(shaped, s);
    // Two words may take two lines, since a break at the space does not count as breaking a word.
    EXPECT_EQ(b.lines, 2);
    EXPECT_FALSE(b.brokeWord);
    // No size keeps the word whole: the largest that fits at all.
    s.box = {60.0f, 800.0f};
    // Shaping again is needed because `shaped` still holds the previous phrase.
    text->Shape("ACHIEVEMENTS", shaped);
    s.fontSize = arranger.BestFit(shaped, s, 20.0f, 60.0f);
    // Even the minimum of 20 breaks the word in a 60-wide box, so the search accepts broken words
    // and still grows past the minimum in the tall box.
    EXPECT_GT(s.fontSize, 20.0f);
    EXPECT_TRUE(arranger.Measure(shaped, s).brokeWord);
}

TEST(Utf8Test, DecodesAndReplacesWhatIsNotWellFormed) {
    const struct {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xE0\xB8\x97", U"\u0E17"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},             // cut off
        {"\xC0\xAF", U"\uFFFD"},         // overlong
        {"\xED\xA0\x80", U"\uFFFD"},     // a surrogate
        {"\x80z", U"\uFFFDz"},           // a stray continuation byte
        {"\xE6\x97x", U"\uFFFD\uFFFDx"}, // a sequence broken off: each byte is replaced
    };
    for (const auto& c : cases) {
        std::u32string out;
        // The loop has no step of its own: `NextCodePoint` moves `pos`, and it has to advance on
        // bad input too or the loop would not end. For E6 97 x it passes E6 alone, then 97 as a
        // stray byte, then reads x. An overlong form or a surrogate is passed whole and gives one
        // replacement.
        for (std::size_t pos = 0; pos < c.bytes.size();)
            out.push_back(NextCodePoint(c.bytes, pos));
        EXPECT_EQ(out, c.expected) << c.bytes;
    }
}

} // namespace
