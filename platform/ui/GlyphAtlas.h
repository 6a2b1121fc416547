// The glyph atlas: every glyph the interface can show, rasterised by stb_truetype at a few pixel sizes
// into one coverage texture. Baked at start-up and when the language changes, never while playing; the
// frame path only looks cells up. A glyph that was not baked is a counted miss (warned about once).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

class FontLibrary;

class GlyphAtlas {
public:
    // GL ES 3.0 promises textures of 2048 texels a side, WebGL2 too.
    static constexpr int MAX_TEXTURE_SIZE = 2048;
    static constexpr int MAX_TIERS = 16;
    // Blank texels around each glyph, so bilinear sampling never bleeds a neighbour in.
    static constexpr int PADDING = 1;
    // Larger text is drawn from this size, scaled up.
    static constexpr float MAX_PIXEL_SIZE = 256.0f;
    // Side of the solid block: its centre samples full coverage under bilinear filtering.
    static constexpr int SOLID_SIZE = 4;

    struct Cell {
        // u0, v0 at the bitmap's top left, u1, v1 at its bottom right.
        glm::vec4 uv{0.0f};
        // The bitmap's top left from the pen origin on the baseline, in pixels of the tier, y down.
        glm::vec2 offset{0.0f};
        glm::vec2 size{0.0f};
    };

    static std::uint64_t GlyphKey(int face, std::uint32_t glyph) {
        return (static_cast<std::uint64_t>(face) << 32) | glyph;
    }

    // Rasterises `glyphs` (GlyphKey values; duplicates are fine) at each pixel size. Close sizes merge into
    // the larger. When the whole set does not fit one texture, the largest sizes keep only the `common`
    // glyphs (digits and Latin letters, which big counters and titles use) and the rest of their glyphs are
    // drawn from the largest size that has them; when even that does not fit, the largest sizes are
    // dropped. Both are logged. Returns false when nothing could be baked.
    bool Bake(const FontLibrary& fonts, std::span<const std::uint64_t> glyphs,
              std::span<const float> pixelSizes, std::span<const std::uint64_t> common = {});

    // The size a text of `pixelSize` is drawn from: the smallest baked size not more than 5% below it,
    // else the largest. -1 when nothing is baked.
    int TierFor(float pixelSize) const;
    int tierCount() const { return static_cast<int>(m_tiers.size()); }
    float tierPixelSize(int tier) const { return m_tiers[static_cast<std::size_t>(tier)]; }

    // Null, counted as a miss, when the glyph was not baked at that tier.
    const Cell* Find(int face, std::uint32_t glyph, int tier);
    // The glyph at `tier`, else at the nearest smaller tier that has it, else the nearest larger one;
    // `used` says which. Null, counted as a miss, when no tier has it.
    const Cell* FindNearest(int face, std::uint32_t glyph, int tier, int& used);
    // Tiers from this index up hold only the common glyphs.
    int fullTiers() const { return m_fullTiers; }
    bool Contains(int face, std::uint32_t glyph, int tier) const;

    // The centre of a block of full coverage, for drawing plain rects from the atlas; false before a bake.
    bool SolidTexel(glm::vec2& uv) const {
        uv = m_solidUv;
        return m_width > 0 && m_height > 0;
    }

    int misses() const { return m_misses; }
    int glyphCount() const { return m_glyphCount; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // One byte of coverage per texel, top row first; empty once released.
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    bool hasPixels() const { return !m_pixels.empty(); }
    // Frees the texels once a texture holds them (4 MB at full size); the cells stay valid.
    void ReleasePixels() { std::vector<std::uint8_t>().swap(m_pixels); }
    // Changes with every bake, so the texture is uploaded again.
    int revision() const { return m_revision; }

private:
    static std::uint64_t CellKey(int tier, int face, std::uint32_t glyph) {
        return (static_cast<std::uint64_t>(tier) << 40) | GlyphKey(face, glyph);
    }
    bool Pack(const FontLibrary& fonts, std::span<const std::uint64_t> glyphs,
              std::span<const std::uint64_t> common);
    void Miss(int face, std::uint32_t glyph);

    std::vector<float> m_tiers;
    int m_fullTiers = 0;
    std::vector<std::uint64_t> m_keys;
    std::vector<Cell> m_cells;
    std::vector<std::uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    glm::vec2 m_solidUv{0.0f};
    int m_glyphCount = 0;
    int m_revision = 0;
    int m_misses = 0;
    bool m_missWarned = false;
};

} // namespace platform
