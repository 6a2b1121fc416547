// The glyph table of the built-in vector font, read once from compact stroke strings.
//
// A stroke string lists grid points "xy" (x 0..4, y 0..6, y up) joined into a polyline; '|' starts a new
// polyline, and a polyline of one point is a dot.
#include "platform/render/StrokeFont.h"

#include "platform/log/Log.h"

namespace platform {
namespace {

// Builds the glyphs of a small vector font and answers lookups and line widths from them. The
// first call of Default runs the constructor, which parses each row of the table through Add into
// one shared segment list; a glyph then holds just its width and its range in that list. LineWidth
// sums the widths of the glyphs Find returns, so measuring treats spaces, lower case and unknown
// characters exactly as a caller that lays out text through Find.
constexpr float GRID = 6.0f;

struct GlyphSource {
    char c;
    float width;
    const char* strokes;
};

// Digits are three units wide, letters four: the digits read as the score's bold numerals.
constexpr GlyphSource GLYPHS[] = {
    {'0', 3, "00 30 36 06 00"},
    {'1', 1, "05 16 10"},
    {'2', 3, "06 36 33 03 00 30"},
    {'3', 3, "06 36 30 00 | 03 33"},
    {'4', 3, "06 03 33 | 36 30"},
    {'5', 3, "36 06 03 33 30 00"},
    {'6', 3, "36 06 00 30 33 03"},
    {'7', 3, "06 36 30"},
    {'8', 3, "00 30 36 06 00 | 03 33"},
    {'9', 3, "33 03 06 36 30 00"},
    {'A', 4, "00 05 16 36 45 40 | 03 43"},
    {'B', 4, "00 06 36 45 44 33 03 | 33 42 41 30 00"},
    {'C', 4, "46 06 00 40"},
    {'D', 4, "00 06 26 44 42 20 00"},
    {'E', 4, "46 06 00 40 | 03 33"},
    {'F', 4, "46 06 00 | 03 33"},
    {'G', 4, "46 06 00 40 43 23"},
    {'H', 4, "06 00 | 46 40 | 03 43"},
    {'I', 2, "06 26 | 16 10 | 00 20"},
    {'J', 4, "46 40 00 02"},
    {'K', 4, "06 00 | 46 02 | 13 40"},
    {'L', 4, "06 00 40"},
    {'M', 4, "00 06 23 46 40"},
    {'N', 4, "00 06 40 46"},
    {'O', 4, "10 30 41 45 36 16 05 01 10"},
    {'P', 4, "00 06 46 43 03"},
    {'Q', 4, "10 30 41 45 36 16 05 01 10 | 22 40"},
    {'R', 4, "00 06 46 43 03 | 13 40"},
    {'S', 4, "45 36 16 05 04 13 33 42 41 30 10 01"},
    {'T', 4, "06 46 | 26 20"},
    {'U', 4, "06 00 40 46"},
    {'V', 4, "06 20 46"},
    {'W', 4, "06 10 23 30 46"},
    {'X', 4, "06 40 | 46 00"},
    {'Y', 4, "06 23 46 | 23 20"},
    {'Z', 4, "06 46 00 40"},
    {'.', 0, "00"},
    {',', 1, "11 00"},
    {':', 0, "02 | 04"},
    {'!', 0, "06 02 | 00"},
    {'?', 4, "05 16 36 45 44 23 22 | 20"},
    {'-', 3, "03 33"},
    {'+', 4, "03 43 | 21 25"},
    {'=', 3, "02 32 | 04 34"},
    {'/', 4, "00 46"},
    {'%', 4, "05 | 41 | 00 46"},
    {'\'', 0, "06 05"},
    {'(', 2, "26 04 02 20"},
    {')', 2, "06 24 22 00"},
};

} // namespace

const StrokeFont& StrokeFont::Default() {
    static const StrokeFont font;
    return font;
}

StrokeFont::StrokeFont() {
    m_segments.reserve(256);
    for (const GlyphSource& g : GLYPHS)
        Add(g.c, g.width, g.strokes);
}

// Turns one stroke string into segments. For '4', "06 03 33 | 36 30" gives two joined segments,
// then a separate one, three in all; its width of 3 becomes 3 / 6 = 0.5 cap heights.
void StrokeFont::Add(char c, float width, const char* strokes) {
    Glyph& g = m_glyphs[static_cast<unsigned char>(c)];
    g.width = width / GRID;
    // An index rather than a pointer, so the glyph stays right if the segment list has to grow.
    g.first = static_cast<int>(m_segments.size());
    glm::vec2 prev(0.0f);
    int inLine = 0;
    for (const char* p = strokes;; ++p) {
        if (*p == '|' || *p == '\0') {
            // A polyline of one point would leave no segment, so it is stored as one of zero
            // length: this is how the dot of '!' survives.
            if (inLine == 1) m_segments.push_back({prev, prev});
            inLine = 0;
            if (*p == '\0') break;
            continue;
        }
        if (*p < '0' || *p > '9') continue;
        // At the end of the string p[1] is the terminator, which fails this test too, so the
        // parser does not read past it. Segments made before the bad point are kept.
        if (p[1] < '0' || p[1] > '9') {
            LogError("StrokeFont: glyph '%c' has a bad point near \"%s\"", c, p);
            break;
        }
        const glm::vec2 point(static_cast<float>(p[0] - '0') / GRID, static_cast<float>(p[1] - '0') / GRID);
        // Steps over the y digit; the loop's own step then passes the x digit's place.
        ++p;
        if (inLine > 0) m_segments.push_back({prev, point});
        prev = point;
        ++inLine;
    }
    g.count = static_cast<int>(m_segments.size()) - g.first;
    m_has[static_cast<unsigned char>(c)] = true;
}

bool StrokeFont::Has(char c) const {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 128 && (m_has[u] || (c >= 'a' && c <= 'z') || c == ' ');
}

const StrokeFont::Glyph& StrokeFont::Find(char c) const {
    // Callers add LETTER_SPACING after a glyph, so it is taken off here: 0.25 + 0.25 advances by
    // the full SPACE_WIDTH of 0.5.
    static const Glyph SPACE{SPACE_WIDTH - LETTER_SPACING, 0, 0};
    if (c == ' ') return SPACE;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 128 && m_has[u]) return m_glyphs[u];
    return m_glyphs[static_cast<unsigned char>('?')];
}

float StrokeFont::LineWidth(std::string_view line) const {
    float w = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += Find(line[i]).width;
        if (i + 1 < line.size()) w += LETTER_SPACING;
    }
    return w;
}

} // namespace platform
