// Shaping a string (paragraphs, runs of one face, break opportunities) and baking the atlas from strings.
#include "platform/ui/TextSystem.h"

#include <algorithm>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/ui/FallbackTextShaper.h"
#include "platform/ui/UiRenderTarget.h"
#include "platform/ui/Utf8.h"

namespace platform {
namespace {

// Turns UTF-8 strings into glyphs with break marks, and gathers the glyphs of a whole set of
// strings for the atlas. Shape decodes the text and splits it into paragraphs, ShapeParagraph cuts
// each into runs of one face for the shaper, and MarkBreaks then flags the glyphs of each run.
// Bake sends its strings through the same Shape, so its keys come from the same faces and shaper
// that a label's glyphs do. UploadAtlas hands the texels to a target and may bake again from the
// remembered strings and sizes. Fonts and language therefore have to be set before a bake, and the
// bake done before an upload.
bool IsBreakingSpace(char32_t c) {
    return c == 0x20 || c == 0x09 || c == 0x3000 || c == 0x200B;
}

// Hangul syllables count here too, so a line may break between a Korean word and a Latin one. Kana
// and full-width punctuation also fall in these ranges and are held back by the tables and word
// tests below.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters a line may not start with (closing punctuation, small kana, the long vowel mark) or end
// with (opening punctuation).
constexpr char32_t NO_BREAK_BEFORE[] = {
    ')',    ']',    '}',    '.',    ',',    '!',    '?',    ':',    ';',    0x3001, 0x3002, 0xFF0C,
    0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0xFF09, 0x300D, 0x300F, 0x3011, 0x3015, 0x3009, 0x300B,
    0x30FC, 0x3005, 0x30FB, 0x2026, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3083, 0x3085, 0x3087,
    0x3063, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3};
constexpr char32_t NO_BREAK_AFTER[] = {'(', '[', '{', 0xFF08, 0x300C, 0x300E, 0x3010, 0x3014, 0x3008, 0x300A};

// A katakana loanword ("ランキング") and a Korean word are words: Japanese lines break around them and
// Korean ones at spaces, never inside (the middle dot between katakana words still lets a line break).
bool IsKatakana(char32_t c) {
    // The middle dot 0x30FB is left out here but listed in NO_BREAK_BEFORE, so "ア・イ" can break
    // after the dot and not before it.
    return ((c >= 0x30A0 && c <= 0x30FF) && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

template <std::size_t N> bool OneOf(const char32_t (&set)[N], char32_t c) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// Decides whether a line may end after code point k. Spaces are tested first, so one at the
// paragraph's end still counts as a break. In "漢字。" the answer is yes after 漢 and no after 字,
// because 。 may not start a line.
bool CanBreakAfter(const std::vector<char32_t>& cps, int k, int paragraphEnd) {
    const char32_t c = cps[static_cast<std::size_t>(k)];
    if (IsBreakingSpace(c)) return true;
    if (k + 1 >= paragraphEnd) return false;
    const char32_t n = cps[static_cast<std::size_t>(k + 1)];
    // The break waits for the space itself: "a b" breaks after the space, not after the "a".
    if (IsBreakingSpace(n)) return false;
    if (c == '-' || c == 0x2010 || c == 0x2013) return true;
    // Has to come before the IsCjk test, whose ranges include katakana and Hangul syllables and
    // would allow a break inside a word.
    if ((IsKatakana(c) && IsKatakana(n)) || (IsHangul(c) && IsHangul(n))) return false;
    if (IsCjk(c) || IsCjk(n)) return !OneOf(NO_BREAK_BEFORE, n) && !OneOf(NO_BREAK_AFTER, c);
    return false;
}

constexpr const char* ASCII_PRINTABLE = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                        "abcdefghijklmnopqrstuvwxyz{|}~";

} // namespace

// A null shaper is replaced here, so m_shaper can be dereferenced elsewhere without a check.
TextSystem::TextSystem(std::unique_ptr<TextShaper> shaper)
    : m_shaper(shaper ? std::move(shaper) : std::make_unique<FallbackTextShaper>()) {
    m_scratch.Reserve(256);
}

TextSystem::~TextSystem() = default;

// The generation moves even when loading fails, so labels shape again whichever way it went.
bool TextSystem::LoadFonts(const FontSources& sources) {
    ++m_generation;
    return m_fonts.Load(sources);
}

// Setting the current language again leaves the generation alone, which spares the labels a
// needless reshaping.
void TextSystem::SetLanguage(std::string_view code) {
    if (code == m_fonts.language()) return;
    m_fonts.SetLanguage(code);
    ++m_generation;
}

void TextSystem::Shape(std::string_view utf8, ShapedText& out) {
    out.Clear();
    for (std::size_t pos = 0; pos < utf8.size();)
        out.codePoints.push_back(NextCodePoint(utf8, pos));
    const FontFace& primary = m_fonts.face(m_fonts.primaryFace());
    // The metrics come from the primary face alone, so line height stays the same when some glyphs
    // come from another face.
    out.ascent = primary.ascent;
    out.descent = primary.descent;
    out.lineGap = primary.lineGap;
    const int n = static_cast<int>(out.codePoints.size());
    int start = 0;
    // Runs one step past the end with a made-up line break, which closes the last paragraph. An
    // empty string thus gives one empty paragraph, and "a\n" gives two, the second without glyphs.
    for (int i = 0; i <= n; ++i) {
        const char32_t c = i < n ? out.codePoints[static_cast<std::size_t>(i)] : U'\n';
        if (c != U'\n' && c != U'\r') continue;
        ShapeParagraph(start, i, out);
        // "\r\n" is one line break, as the texts write it.
        if (c == U'\r' && i + 1 < n && out.codePoints[static_cast<std::size_t>(i + 1)] == U'\n') ++i;
        start = i + 1;
    }
}

// Extends a run while the face stays the same and shapes it when the face changes. If "ab漢" gets
// faces 0, 0 and 1, the runs are [0, 2) and [2, 3). The extra step at i == end uses face -1 to
// flush the last run.
void TextSystem::ShapeParagraph(int start, int end, ShapedText& out) {
    ShapedParagraph paragraph;
    paragraph.firstGlyph = static_cast<int>(out.glyphs.size());
    const std::span<const char32_t> text(out.codePoints.data(), out.codePoints.size());
    int runStart = start;
    int runFace = -1;
    for (int i = start; i <= end; ++i) {
        const int face = i < end ? m_fonts.FaceFor(out.codePoints[static_cast<std::size_t>(i)], runFace) : -1;
        if (i < end && (face == runFace || runFace < 0)) {
            runFace = face;
            continue;
        }
        if (runFace >= 0 && i > runStart) {
            const int first = static_cast<int>(out.glyphs.size());
            // The shaper gets the whole text, not just the run, so each glyph's cluster indexes
            // out.codePoints directly, as MarkBreaks expects.
            m_shaper->Shape(m_fonts.face(runFace), runFace, text, runStart, i - runStart, out.glyphs);
            MarkBreaks(first, i, out);
        }
        runStart = i;
        runFace = face;
    }
    paragraph.glyphCount = static_cast<int>(out.glyphs.size()) - paragraph.firstGlyph;
    out.paragraphs.push_back(paragraph);
}

void TextSystem::MarkBreaks(int firstGlyph, int runEnd, ShapedText& out) {
    const int count = static_cast<int>(out.glyphs.size());
    // Break rules look one character past the run, up to the paragraph's end.
    int paragraphEnd = runEnd;
    while (paragraphEnd < static_cast<int>(out.codePoints.size()) &&
           out.codePoints[static_cast<std::size_t>(paragraphEnd)] != U'\n' &&
           out.codePoints[static_cast<std::size_t>(paragraphEnd)] != U'\r')
        ++paragraphEnd;
    // A cluster can hold several glyphs. Only its first may get the start flag and only its last
    // the break flag, so a line never splits a cluster.
    for (int i = firstGlyph; i < count; ++i) {
        ShapedGlyph& g = out.glyphs[static_cast<std::size_t>(i)];
        const bool starts =
            i == firstGlyph || out.glyphs[static_cast<std::size_t>(i - 1)].cluster != g.cluster;
        const bool ends = i + 1 == count || out.glyphs[static_cast<std::size_t>(i + 1)].cluster != g.cluster;
        // The cluster ends where the next glyph's cluster begins. With "ffi-" shaped to clusters 0
        // and 3, the first glyph ends at 3 and the break test looks at code point 2. The run's
        // last glyph uses runEnd.
        const int clusterEnd = i + 1 < count && ends
                                   ? static_cast<int>(out.glyphs[static_cast<std::size_t>(i + 1)].cluster)
                                   : runEnd;
        const char32_t c = out.codePoints[g.cluster];
        g.flags = 0;
        if (starts) g.flags |= GLYPH_CLUSTER_START;
        if (IsBreakingSpace(c)) g.flags |= GLYPH_SPACE;
        if (ends && clusterEnd > 0 && CanBreakAfter(out.codePoints, clusterEnd - 1, paragraphEnd))
            g.flags |= GLYPH_BREAK_AFTER;
        // Glyph 0 is the missing-glyph box. Control characters such as a tab are not counted.
        if (g.glyph == 0 && c >= 0x20) ++out.missingCodePoints;
    }
}

bool TextSystem::Bake(std::span<const std::string> strings, std::span<const float> pixelSizes) {
    std::vector<std::uint64_t> keys;
    keys.reserve(1024);
    int missing = 0;
    char32_t firstMissing = 0;
    m_bakeMissing = 0;
    m_bakeFirstMissing = 0;
    // Keys may repeat, one for each glyph shaped. The log's total counts every missing character,
    // while the two members skip those from U+1F000 up: with U+1F600 and then U+0E01 missing, the
    // log reports 2 and bakeMissing is 1.
    auto collect = [&](std::string_view s) {
        Shape(s, m_scratch);
        for (const ShapedGlyph& g : m_scratch.glyphs) {
            keys.push_back(GlyphAtlas::GlyphKey(g.face, g.glyph));
            const char32_t c = m_scratch.codePoints[g.cluster];
            if (g.glyph != 0 || c < 0x20) continue;
            if (firstMissing == 0) firstMissing = c;
            if (c >= 0x1F000) continue;
            if (m_bakeMissing++ == 0) m_bakeFirstMissing = c;
        }
        missing += m_scratch.missingCodePoints;
    };
    // Has to be collected before the strings, because the copy taken next treats all keys gathered
    // so far as the common ones.
    collect(ASCII_PRINTABLE);
    // Digits and Latin letters are wanted at every size (counters, the title); the rest may be left to the
    // smaller sizes when the atlas is short of room.
    const std::vector<std::uint64_t> common(keys.begin(), keys.end());
    for (const std::string& s : strings)
        collect(s);
    if (missing > 0)
        LogWarning(
            "TextSystem: %d characters have no glyph in any face (the first is U+%04X); they show as boxes",
            missing, static_cast<unsigned>(firstMissing));
    // UploadAtlas passes these very members back in, and a vector may not be assigned from its own
    // elements, so the copy is skipped then.
    if (strings.data() != m_bakedStrings.data()) m_bakedStrings.assign(strings.begin(), strings.end());
    if (pixelSizes.data() != m_bakedSizes.data()) m_bakedSizes.assign(pixelSizes.begin(), pixelSizes.end());
    return m_atlas.Bake(m_fonts, keys, pixelSizes, common);
}

int TextSystem::UploadAtlas(UiRenderTarget& target) {
    if (&target == m_uploadedTo && m_atlas.revision() == m_uploadedRevision) return m_texture;
    // A texture id means something only to the target that made it, so the old one is destroyed
    // only there.
    if (m_texture > 0 && m_uploadedTo == &target) target.DestroyTexture(m_texture);
    m_texture = 0;
    // The texels went to the last texture: bake them again (the same cells) for this one.
    if (!m_atlas.hasPixels() && m_atlas.width() > 0) Bake(m_bakedStrings, m_bakedSizes);
    m_uploadedTo = &target;
    // Read after the possible bake above, so it matches the texels being uploaded. It is stored
    // even if the texture then fails, so the early return stops a new attempt and a new error on
    // every frame until the target or the revision changes.
    m_uploadedRevision = m_atlas.revision();
    if (m_atlas.width() > 0 && m_atlas.height() > 0 && m_atlas.hasPixels()) {
        m_texture = target.CreateAlphaTexture(m_atlas.width(), m_atlas.height(), m_atlas.pixels().data());
        if (m_texture == 0)
            LogError("TextSystem: the glyph atlas texture could not be made; texts are not drawn");
        else
            m_atlas.ReleasePixels();
    }
    return m_texture;
}

} // namespace platform
