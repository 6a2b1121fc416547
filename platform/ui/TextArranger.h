// Lines of a shaped text at a font size inside a box: breaks at "\r\n" / "\n", wraps at the box's width,
// aligns each line and the block to one of nine anchors. Positions are canvas units from the box's top
// left, y down, at each glyph's pen origin on its baseline.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/ShapedText.h"
#include "platform/ui/UiAlignment.h"

namespace platform {

struct TextLayoutSettings {
    float fontSize = 14.0f;
    glm::vec2 box{100.0f, 100.0f};
    UiAlignment alignment = UiAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

struct LaidGlyph {
    std::uint32_t glyph = 0;
    std::uint8_t face = 0;
    glm::vec2 position{0.0f};
};

struct TextBlock {
    // The widest line and the block's height (lines × line height).
    float width = 0.0f;
    float height = 0.0f;
    int lines = 0;
    bool fits = true;
    // A word wider than the box was broken inside itself.
    bool brokeWord = false;
};

class TextArranger {
public:
    explicit TextArranger(std::size_t reserveLines = 16) { m_lines.reserve(reserveLines); }

    TextBlock Arrange(const ShapedText& text, const TextLayoutSettings& settings,
                      std::vector<LaidGlyph>& out);
    // Only the block's size, for measuring and best fit.
    TextBlock Measure(const ShapedText& text, const TextLayoutSettings& settings);
    // The largest whole font size in [minSize, maxSize] whose block fits the box (minSize when none does).
    float BestFit(const ShapedText& text, TextLayoutSettings settings, float minSize, float maxSize);

private:
    struct Line {
        int first = 0;
        int count = 0;
        float width = 0.0f;
    };
    TextBlock BreakLines(const ShapedText& text, const TextLayoutSettings& settings);
    void EndLine(const ShapedText& text, int first, int end, float size);

    std::vector<Line> m_lines;
};

} // namespace platform
