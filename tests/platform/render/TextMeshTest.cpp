// The stroke font and the 3D text laid from it: glyphs stay in their cells, alignment and lines place the
// strokes around the node's origin, and an over-long text is cut with a log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/StrokeFont.h"
#include "platform/render/TextMesh.h"

namespace {

using platform::StrokeFont;
using platform::TextMesh;
using platform::TextStroke;

// The bounds start inside out, so the first point added sets all four. They stay that way if there
// are no strokes.
struct Extent {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
};

// The centre lines of the strokes (ends of each stroke box, less the overhang of the thickness).
Extent CentreLines(const TextMesh& text) {
    // Strokes fills the caller's buffer and returns how many it wrote; only those first n entries
    // are read.
    std::array<TextStroke, 512> strokes;
    const int n = text.Strokes(strokes);
    Extent e;
    const float thick = text.strokeWidth * text.characterSize;
    for (int i = 0; i < n; ++i) {
        const TextStroke& s = strokes[static_cast<std::size_t>(i)];
        // A stroke's box is longer than its centre line by one thickness, half at each end. A box
        // 1.1 long with thickness 0.1 gives a half length of 0.5.
        const float half = 0.5f * (s.size.x - thick);
        const glm::vec2 d(std::cos(s.angle) * half, std::sin(s.angle) * half);
        for (const glm::vec2 p : {glm::vec2(s.center) + d, glm::vec2(s.center) - d}) {
            e.x0 = std::min(e.x0, p.x);
            e.x1 = std::max(e.x1, p.x);
            e.y0 = std::min(e.y0, p.y);
            e.y1 = std::max(e.y1, p.y);
        }
    }
    return e;
}

// A cell runs from 0 to the glyph's width and from 0 to 1 in height; the small tolerance only
// absorbs rounding.
TEST(StrokeFontTest, EveryGlyphStaysInItsCellAndLowerCaseReadsAsUpper) {
    const StrokeFont& font = StrokeFont::Default();
    const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:!?-+=/%'()";
    for (char c : chars) {
        SCOPED_TRACE(std::string(1, c));
        ASSERT_TRUE(font.Has(c));
        const StrokeFont::Glyph& g = font.Find(c);
        EXPECT_GT(g.count, 0);
        for (const auto& s : font.Strokes(g))
            for (const glm::vec2 p : {s.a, s.b}) {
                EXPECT_GE(p.x, -1e-6f);
                EXPECT_LE(p.x, g.width + 1e-6f);
                EXPECT_GE(p.y, -1e-6f);
                EXPECT_LE(p.y, 1.0f + 1e-6f);
            }
    }
    // Compares addresses: both cases must yield the same glyph object, not merely an equal one.
    EXPECT_EQ(&font.Find('q'), &font.Find('Q'));
    EXPECT_FALSE(font.Has('~'));
    EXPECT_EQ(&font.Find('~'), &font.Find('?')) << "a missing glyph shows as '?'";
    // A space has no strokes, yet it is not replaced by the question mark.
    EXPECT_EQ(font.Find(' ').count, 0);
    // Spacing goes between letters only, so two letters have one gap and none after the last.
    EXPECT_NEAR(font.LineWidth("11"), 2 * font.Find('1').width + StrokeFont::LETTER_SPACING, 1e-6f);
}

TEST(TextMeshTest, AlignmentPlacesTheLineAroundTheOrigin) {
    struct Case {
        TextMesh::Alignment alignment;
        const char* name;
        // Expected left edge as a fraction of the line's width: centred text starts half a width
        // before the origin.
        float left;
    };
    const Case cases[] = {{TextMesh::Alignment::Left, "left", 0.0f},
                          {TextMesh::Alignment::Center, "center", -0.5f},
                          {TextMesh::Alignment::Right, "right", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextMesh text;
        // Doubles the cap height to 2, which is why the line runs from -1 to 1 below.
        text.characterSize = 2.0f;
        text.alignment = c.alignment;
        text.SetText("HELLO 42");
        const Extent e = CentreLines(text);
        EXPECT_NEAR(e.x0, c.left * text.Width(), 1e-4f);
        EXPECT_NEAR(e.x1 - e.x0, text.Width(), 1e-4f);
        // One line: its cap height is centred on the origin.
        EXPECT_NEAR(e.y0, -1.0f, 1e-4f);
        EXPECT_NEAR(e.y1, 1.0f, 1e-4f);
    }
}

TEST(TextMeshTest, LinesStackDownwardAsACentredBlock) {
    TextMesh text;
    text.SetText("AB\nC");
    // One cap height for the first line plus one line step for the second.
    EXPECT_NEAR(text.Height(), 1.0f + text.lineSpacing, 1e-6f);
    const Extent e = CentreLines(text);
    EXPECT_NEAR(e.y1, 0.5f * text.Height(), 1e-4f);
    EXPECT_NEAR(e.y0, -0.5f * text.Height(), 1e-4f);
    EXPECT_NEAR(text.Width(), StrokeFont::Default().LineWidth("AB"), 1e-6f) << "the widest line";
}

TEST(TextMeshTest, LongTextIsCutAndLogged) {
    TextMesh text;
    platform::LogCapture log;
    // The version has to differ after a change of text, even when the text was cut.
    const unsigned before = text.version();
    text.SetText(std::string(100, 'A'));
    EXPECT_EQ(text.text().size(), static_cast<std::size_t>(TextMesh::MAX_LENGTH));
    EXPECT_TRUE(log.Contains("cut"));
    EXPECT_NE(text.version(), before);
    // Replaces the whole text, sign included, so nothing of the cut string remains.
    text.SetNumber(-305);
    EXPECT_EQ(text.text(), "-305");
}

} // namespace
