// Keeping a 3D text in its buffer and laying its glyphs' strokes, line by line.
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/render/StrokeFont.h"
#include "platform/scene/Node.h"

namespace platform {

// Stores a short text and lays it out as stroke boxes. SetText is the way in, also for SetNumber:
// it cuts the text to the fixed buffer, ends it with a zero and raises the version, even when the
// text is the same as before. Width, Height and Strokes split that buffer at '\n' in the same way
// and take their glyphs from the shared StrokeFont, so the measured size matches the strokes'
// centre lines.
void TextMesh::SetText(std::string_view text) {
    if (static_cast<int>(text.size()) > MAX_LENGTH)
        LogWarning("TextMesh '%s': the text is cut to %d characters",
                   nodePtr() ? node().name().c_str() : "(detached)", MAX_LENGTH);
    m_length = std::min(static_cast<int>(text.size()), MAX_LENGTH);
    std::copy(text.begin(), text.begin() + m_length, m_text.begin());
    m_text[static_cast<std::size_t>(m_length)] = '\0';
    ++m_version;
}

void TextMesh::SetNumber(int value) {
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    SetText(std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0u));
}

int TextMesh::LineCount() const {
    // An empty text counts as one line, and a trailing '\n' adds an empty one.
    return 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + m_length, '\n'));
}

float TextMesh::Width() const {
    const StrokeFont& font = StrokeFont::Default();
    float widest = 0.0f;
    std::string_view rest = text();
    while (true) {
        const std::size_t nl = rest.find('\n');
        widest = std::max(widest, font.LineWidth(rest.substr(0, nl)));
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    return widest * characterSize;
}

float TextMesh::Height() const {
    return characterSize * (1.0f + (LineCount() - 1) * lineSpacing);
}

int TextMesh::Strokes(std::span<TextStroke> out) const {
    const StrokeFont& font = StrokeFont::Default();
    const float h = characterSize;
    const float thick = strokeWidth * h;
    // Baseline of the first line, with the block centred on y = 0. Two lines at size 1 and spacing
    // 1.6 are 2.6 high: the bases are 0.3 and -1.3, so the glyphs span 1.3 down to -1.3.
    float base = 0.5f * Height() - h;
    int written = 0;
    std::string_view rest = text();
    while (true) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        const float width = font.LineWidth(line) * h;
        float x =
            alignment == Alignment::Left ? 0.0f : (alignment == Alignment::Center ? -0.5f * width : -width);
        for (char c : line) {
            const StrokeFont::Glyph& g = font.Find(c);
            for (const StrokeSegment& s : font.Strokes(g)) {
                // A full buffer ends the layout early; the strokes already written stay valid.
                if (written >= static_cast<int>(out.size())) return written;
                const glm::vec2 a = s.a * h, b = s.b * h;
                const glm::vec2 d = b - a;
                const float len = glm::length(d);
                TextStroke& stroke = out[static_cast<std::size_t>(written++)];
                stroke.center = glm::vec3(x + 0.5f * (a.x + b.x), base + 0.5f * (a.y + b.y), 0.0f);
                // Half a thickness is added at each end, so strokes that meet at a corner overlap
                // instead of leaving a notch, and a dot of zero length becomes a square.
                stroke.size = glm::vec3(len + thick, thick, depth * h);
                stroke.angle = len > 0.0f ? std::atan2(d.y, d.x) : 0.0f;
            }
            x += (g.width + StrokeFont::LETTER_SPACING) * h;
        }
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
        base -= lineSpacing * h;
    }
    return written;
}

} // namespace platform
