// Greedy line breaking over shaped glyphs, then per-line and block alignment.
#include "platform/ui/TextArranger.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Rounding in the sums must not push a text that exactly fits onto two lines.
constexpr float FIT_TOLERANCE = 0.01f;

} // namespace

// Trailing spaces stay in the line's glyph count but not in its width, so they cannot shift
// aligned text. An empty range still adds a line, of width 0.
void TextArranger::EndLine(const ShapedText& text, int first, int end, float size) {
    int last = end;
    while (last > first && (text.glyphs[static_cast<std::size_t>(last - 1)].flags & GLYPH_SPACE))
        --last;
    float width = 0.0f;
    for (int i = first; i < last; ++i)
        width += text.glyphs[static_cast<std::size_t>(i)].advance * size;
    m_lines.push_back({first, end - first, width});
}

TextBlock TextArranger::BreakLines(const ShapedText& text, const TextLayoutSettings& s) {
    m_lines.clear();
    bool brokeWord = false;
    const float size = s.fontSize;
    const float maxWidth = s.box.x + FIT_TOLERANCE;
    const auto& glyphs = text.glyphs;
    for (const ShapedParagraph& p : text.paragraphs) {
        const int end = p.firstGlyph + p.glyphCount;
        int lineStart = p.firstGlyph;
        int lastBreak = -1;
        float x = 0.0f;
        int i = lineStart;
        while (i < end) {
            const ShapedGlyph& g = glyphs[static_cast<std::size_t>(i)];
            const float advance = g.advance * size;
            // The first glyph of a line is accepted however wide it is, so each pass makes
            // progress. Spaces never start a new line; they hang past the edge.
            if (s.wrap && i > lineStart && x + advance > maxWidth && !(g.flags & GLYPH_SPACE)) {
                // With a break after glyph 4 and the overflow at glyph 7, the cut is 5, and glyphs
                // 5 and 6 are measured again on the next line.
                int cut = lastBreak >= lineStart ? lastBreak + 1 : i;
                // A word wider than the box breaks between clusters, never inside one (a Thai syllable).
                if (lastBreak < lineStart) brokeWord = true;
                // Backs up from the overflowing glyph to the start of its cluster, but leaves at
                // least one glyph on the line so the loop moves on.
                if (lastBreak < lineStart)
                    while (cut > lineStart + 1 &&
                           !(glyphs[static_cast<std::size_t>(cut)].flags & GLYPH_CLUSTER_START))
                        --cut;
                EndLine(text, lineStart, cut, size);
                lineStart = cut;
                // Spaces skipped here belong to no line, so Arrange puts out no glyphs for them.
                while (lineStart < end && (glyphs[static_cast<std::size_t>(lineStart)].flags & GLYPH_SPACE))
                    ++lineStart;
                lastBreak = -1;
                x = 0.0f;
                i = lineStart;
                continue;
            }
            x += advance;
            // Recorded only after the glyph has passed the width test, so a hyphen that overflows
            // is not used as the break for its own line.
            if (g.flags & GLYPH_BREAK_AFTER) lastBreak = i;
            ++i;
        }
        // Runs for an empty paragraph too, so a blank line keeps its height.
        EndLine(text, lineStart, end, size);
    }
    TextBlock block;
    block.lines = static_cast<int>(m_lines.size());
    // Descent is negative below the baseline, so subtracting it adds: 0.8 + 0.2 with no gap at
    // size 20 and spacing 1.5 gives 30.
    const float lineHeight = (text.ascent - text.descent + text.lineGap) * size * s.lineSpacing;
    block.height = lineHeight * static_cast<float>(block.lines);
    for (const Line& l : m_lines)
        block.width = std::max(block.width, l.width);
    // Width is tested as well because an unwrapped line, or a single glyph wider than the box, can
    // exceed it.
    block.fits = block.height <= s.box.y + FIT_TOLERANCE && block.width <= maxWidth;
    block.brokeWord = brokeWord;
    return block;
}

TextBlock TextArranger::Measure(const ShapedText& text, const TextLayoutSettings& settings) {
    return BreakLines(text, settings);
}

// Replaces the contents of out, and reads the lines that BreakLines has just left in m_lines.
// Positions are in box units with y growing downwards.
TextBlock TextArranger::Arrange(const ShapedText& text, const TextLayoutSettings& s,
                                std::vector<LaidGlyph>& out) {
    out.clear();
    const TextBlock block = BreakLines(text, s);
    const glm::vec2 align = AlignmentFraction(s.alignment);
    const float size = s.fontSize;
    const float lineHeight = (text.ascent - text.descent + text.lineGap) * size * s.lineSpacing;
    // Line gap and extra spacing are split evenly above and below the text: a 30 high line holding
    // 20 of ascent and descent starts its text 5 lower. Spacing below 1 can make this negative.
    const float halfLeading = 0.5f * (lineHeight - (text.ascent - text.descent) * size);
    const float top = (s.box.y - block.height) * align.y;
    float baseline = top + halfLeading + text.ascent * size;
    for (const Line& line : m_lines) {
        float pen = (s.box.x - line.width) * align.x;
        const int end = line.first + line.count;
        for (int i = line.first; i < end; ++i) {
            const ShapedGlyph& g = text.glyphs[static_cast<std::size_t>(i)];
            LaidGlyph laid;
            laid.glyph = g.glyph;
            laid.face = g.face;
            // Offsets move only the drawn glyph, not the pen, so a mark set on its base leaves the
            // following glyphs in place. The y offset is subtracted because font units point up.
            laid.position = {pen + g.xOffset * size, baseline - g.yOffset * size};
            out.push_back(laid);
            pen += g.advance * size;
        }
        baseline += lineHeight;
    }
    return block;
}

float TextArranger::BestFit(const ShapedText& text, TextLayoutSettings settings, float minSize,
                            float maxSize) {
    // Only whole sizes are tried, from at least 1: limits of 10.2 and 18.9 give 11 to 18. The
    // upper limit is never below the lower, so at least one size is tested.
    const int low = static_cast<int>(std::ceil(std::max(1.0f, minSize)));
    const int high = static_cast<int>(std::floor(std::max(maxSize, static_cast<float>(low))));
    // The largest size that fits without breaking a word inside itself; only when none does, the largest
    // that fits at all.
    for (bool wholeWords : {true, false}) {
        // Halves the range on the premise that a size below a fitting one fits too. From 11 to 18,
        // 14 fits, 16 does not, then 15 is tried and kept if it fits.
        int lo = low, hi = high, best = -1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            settings.fontSize = static_cast<float>(mid);
            const TextBlock b = BreakLines(text, settings);
            if (b.fits && (!wholeWords || !b.brokeWord)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (best >= 0) return static_cast<float>(best);
    }
    // When nothing fits, the smallest size is returned anyway, and the text overflows the box.
    return static_cast<float>(low);
}

} // namespace platform
