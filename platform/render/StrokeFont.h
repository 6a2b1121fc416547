// The built-in vector font of the 3D texts: each glyph is a few straight strokes on a grid six units high.
//
// Coordinates are in cap heights: a glyph spans y 0..1 and x 0..width; strokes are centre lines, so a drawn
// stroke of thickness t reaches t/2 beyond them. Lower case is drawn as upper case.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

struct StrokeSegment {
    glm::vec2 a{0.0f};
    glm::vec2 b{0.0f};
};

class StrokeFont {
public:
    // Gap between glyphs and the width of a space, in cap heights.
    static constexpr float LETTER_SPACING = 0.25f;
    static constexpr float SPACE_WIDTH = 0.5f;

    struct Glyph {
        float width = 0.0f;
        int first = 0;
        int count = 0;
    };

    static const StrokeFont& Default();

    // The glyph of a character; a character the font lacks gets the '?' glyph.
    const Glyph& Find(char c) const;
    bool Has(char c) const;
    std::span<const StrokeSegment> Strokes(const Glyph& g) const {
        return {m_segments.data() + g.first, static_cast<std::size_t>(g.count)};
    }
    // Width of one line of text, spacing between glyphs included (none after the last).
    float LineWidth(std::string_view line) const;

private:
    StrokeFont();
    void Add(char c, float width, const char* strokes);

    std::vector<StrokeSegment> m_segments;
    Glyph m_glyphs[128];
    bool m_has[128] = {};
};

} // namespace platform
