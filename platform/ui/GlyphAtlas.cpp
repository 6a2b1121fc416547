// Baking: glyph boxes at each size, packed with stb_rect_pack into the smallest texture that holds them,
// then rasterised in place; lookups are binary searches over the sorted cell keys.
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_rect_pack.h>

#include "platform/log/Log.h"
#include "platform/ui/FontLibrary.h"

namespace platform {
namespace {

// Sizes this close share a tier (drawn a little smaller than baked), so the best-fit steps of many
// labels do not crowd the atlas out of its tiers.
constexpr float MERGE_RATIO = 1.15f;
// A tier may be up to 5% smaller than the text drawn from it. With tiers 32 and 48, a 33 px text
// needs 31.35 and takes 32, while a 34 px text needs 32.3 and takes 48.
constexpr float TIER_SLACK = 0.95f;

// One glyph at one tier between measuring and drawing. The box is in whole pixels from the pen
// origin; keeping it with its scale makes the bitmap fill exactly the rect that was reserved for
// it.
struct Box {
    std::uint64_t key = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float scale = 0.0f;
};

} // namespace

// Settles the list of tiers first, then calls Pack again and again with less to hold until it
// succeeds. On success m_tiers is not empty, is sorted ascending, and m_fullTiers lies between 1
// and its size.
bool GlyphAtlas::Bake(const FontLibrary& fonts, std::span<const std::uint64_t> glyphs,
                      std::span<const float> pixelSizes, std::span<const std::uint64_t> common) {
    ++m_revision;
    m_misses = 0;
    m_missWarned = false;
    std::vector<float> sizes;
    // Sizes that are not finite or lie below 1 are dropped. The rest round up before the cap, so
    // 14.2 bakes as 15 and 300 as 256.
    for (float s : pixelSizes)
        if (std::isfinite(s) && s >= 1.0f) sizes.push_back(std::min(std::ceil(s), MAX_PIXEL_SIZE));
    if (sizes.empty()) {
        LogWarning("GlyphAtlas: no usable pixel size to bake; texts use 32 px");
        sizes.push_back(32.0f);
    }
    // Walking from the largest down makes the larger of two close sizes the one that stays. For
    // 20, 19, 18, 17: 19 and 18 merge into 20 (18 * 1.15 = 20.7), but 17 reaches only 19.55 and
    // starts its own tier. Equal sizes merge too.
    std::sort(sizes.begin(), sizes.end(), std::greater<float>());
    m_tiers.clear();
    for (float s : sizes)
        if (m_tiers.empty() || m_tiers.back() > s * MERGE_RATIO) m_tiers.push_back(s);
    // Ascending order is relied on from here: TierFor takes the first tier large enough, and
    // pop_back below drops the largest.
    std::reverse(m_tiers.begin(), m_tiers.end());
    if (static_cast<int>(m_tiers.size()) > MAX_TIERS) {
        LogWarning("GlyphAtlas: %zu text sizes; only the %d largest are baked", m_tiers.size(), MAX_TIERS);
        m_tiers.erase(m_tiers.begin(), m_tiers.end() - MAX_TIERS);
    }

    std::vector<std::uint64_t> unique(glyphs.begin(), glyphs.end());
    // The common glyphs join the full set, so the tiers that hold everything have them even when
    // the caller left them out of `glyphs`.
    unique.insert(unique.end(), common.begin(), common.end());
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    // Duplicates must go here as well, or a tier with only common glyphs would get two rects and
    // two cells under one key.
    std::vector<std::uint64_t> shared(common.begin(), common.end());
    std::sort(shared.begin(), shared.end());
    shared.erase(std::unique(shared.begin(), shared.end()), shared.end());
    m_fullTiers = static_cast<int>(m_tiers.size());
    // Each failed round lowers m_fullTiers or removes a tier, so the loop ends. With three tiers
    // and common glyphs, the full count goes 3, 2, 1, and after that the tiers go 3, 2, 1, 0.
    while (!m_tiers.empty()) {
        if (Pack(fonts, unique, shared)) {
            if (m_fullTiers < static_cast<int>(m_tiers.size()))
                LogWarning(
                    "GlyphAtlas: %zu glyphs at %zu sizes do not fit %d x %d; from %g px up only the common "
                    "glyphs are baked, the others are drawn from %g px",
                    unique.size(), m_tiers.size(), MAX_TEXTURE_SIZE, MAX_TEXTURE_SIZE,
                    static_cast<double>(m_tiers[static_cast<std::size_t>(m_fullTiers)]),
                    static_cast<double>(m_tiers[static_cast<std::size_t>(m_fullTiers - 1)]));
            return true;
        }
        // First the largest sizes give up the glyphs only smaller texts need; at least one size keeps all.
        if (!shared.empty() && m_fullTiers > 1) {
            --m_fullTiers;
            continue;
        }
        LogWarning("GlyphAtlas: %zu glyphs at %zu sizes do not fit %d x %d; dropping the %g px size",
                   unique.size(), m_tiers.size(), MAX_TEXTURE_SIZE, MAX_TEXTURE_SIZE,
                   static_cast<double>(m_tiers.back()));
        m_tiers.pop_back();
        // Without common glyphs m_fullTiers still equals the old tier count here and has to follow
        // it down.
        m_fullTiers = std::min(m_fullTiers, static_cast<int>(m_tiers.size()));
    }
    LogError("GlyphAtlas: nothing could be baked");
    m_keys.clear();
    m_cells.clear();
    m_glyphCount = 0;
    return false;
}

// Measures every box, finds a texture size that takes them, then draws. Members are written only
// after the packing succeeded, so a false return leaves the previous cells and texels as they
// were.
bool GlyphAtlas::Pack(const FontLibrary& fonts, std::span<const std::uint64_t> glyphs,
                      std::span<const std::uint64_t> common) {
    std::vector<Box> boxes;
    boxes.reserve(glyphs.size() * m_tiers.size());
    long long area = 0;
    for (std::size_t t = 0; t < m_tiers.size(); ++t) {
        const bool full = static_cast<int>(t) < m_fullTiers;
        for (std::uint64_t g : full ? glyphs : common) {
            const int face = static_cast<int>(g >> 32);
            const auto glyph = static_cast<int>(g & 0xFFFFFFFFu);
            const FontFace& f = fonts.face(face);
            // Glyphs of a face that is not loaded get no cell, so looking them up later is a miss.
            if (!f.loaded) continue;
            Box b;
            b.key = CellKey(static_cast<int>(t), face, static_cast<std::uint32_t>(glyph));
            // The tier is the em size in pixels, not the height from ascent to descent.
            b.scale = stbtt_ScaleForMappingEmToPixels(&f.info, m_tiers[t]);
            stbtt_GetGlyphBitmapBox(&f.info, glyph, b.scale, b.scale, &b.x0, &b.y0, &b.x1, &b.y1);
            area += static_cast<long long>(b.x1 - b.x0 + 2 * PADDING) * (b.y1 - b.y0 + 2 * PADDING);
            boxes.push_back(b);
        }
    }
    // One rect more, after the glyphs': the solid block.
    std::vector<stbrp_rect> rects(boxes.size() + 1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = boxes[i].x1 - boxes[i].x0 + 2 * PADDING;
        rects[i].h = boxes[i].y1 - boxes[i].y0 + 2 * PADDING;
    }
    const int solidId = static_cast<int>(boxes.size());
    rects.back().id = solidId;
    rects.back().w = rects.back().h = SOLID_SIZE + 2 * PADDING;
    area += static_cast<long long>(rects.back().w) * rects.back().h;
    // The smallest power-of-two texture (wider before taller) that the rects pack into.
    int w = 64, h = 64;
    // The area is a lower bound, since packing leaves gaps; it only saves attempts that cannot
    // succeed. An area of 5000 skips 64 x 64 (4096) and starts at 128 x 64.
    while (static_cast<long long>(w) * h < area && (w < MAX_TEXTURE_SIZE || h < MAX_TEXTURE_SIZE))
        (w <= h ? w : h) *= 2;
    std::vector<stbrp_node> nodes;
    for (;;) {
        // With at least as many nodes as the texture is wide, stb_rect_pack need not round widths
        // up, so the buffer grows with w.
        nodes.resize(static_cast<std::size_t>(w));
        stbrp_context ctx;
        stbrp_init_target(&ctx, w, h, nodes.data(), w);
        // The result is 1 only when every rect was placed. Otherwise all of them are packed afresh
        // into the next size.
        if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1) break;
        if (w >= MAX_TEXTURE_SIZE && h >= MAX_TEXTURE_SIZE) return false;
        (w <= h ? w : h) *= 2;
    }

    m_width = w;
    m_height = h;
    // Clearing everything to zero is what makes the padding blank, as only the glyph boxes and the
    // solid block are written.
    m_pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    std::vector<std::pair<std::uint64_t, Cell>> cells;
    cells.reserve(boxes.size());
    for (const stbrp_rect& r : rects) {
        if (r.id == solidId) {
            for (int y = 0; y < SOLID_SIZE; ++y)
                std::fill_n(m_pixels.data() + static_cast<std::size_t>(r.y + PADDING + y) * w + r.x + PADDING,
                            SOLID_SIZE, std::uint8_t{255});
            // The centre falls on the corner between four full texels: for r.x = 10 it is 10 + 1 +
            // 2 = 13 texels from the left.
            m_solidUv = {(static_cast<float>(r.x + PADDING) + 0.5f * SOLID_SIZE) / static_cast<float>(w),
                         (static_cast<float>(r.y + PADDING) + 0.5f * SOLID_SIZE) / static_cast<float>(h)};
            continue;
        }
        const Box& b = boxes[static_cast<std::size_t>(r.id)];
        const int gw = b.x1 - b.x0, gh = b.y1 - b.y0;
        const int x = r.x + PADDING, y = r.y + PADDING;
        // A blank glyph such as a space has nothing to draw but still gets a cell of size zero, so
        // finding it is no miss.
        if (gw > 0 && gh > 0) {
            // Undoes CellKey: the glyph is in the low 32 bits, the face in the 8 above, and the
            // tier starts at bit 40.
            const FontFace& f = fonts.face(static_cast<int>((b.key >> 32) & 0xFF));
            stbtt_MakeGlyphBitmap(&f.info, m_pixels.data() + static_cast<std::size_t>(y) * w + x, gw, gh, w,
                                  b.scale, b.scale, static_cast<int>(b.key & 0xFFFFFFFFu));
        }
        Cell c;
        c.uv = {static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h),
                static_cast<float>(x + gw) / static_cast<float>(w),
                static_cast<float>(y + gh) / static_cast<float>(h)};
        c.offset = {static_cast<float>(b.x0), static_cast<float>(b.y0)};
        c.size = {static_cast<float>(gw), static_cast<float>(gh)};
        cells.emplace_back(b.key, c);
    }
    // The binary searches need sorted keys, and m_keys[i] must keep belonging to m_cells[i], so
    // pairs are sorted before they are split.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_keys.resize(cells.size());
    m_cells.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        m_keys[i] = cells[i].first;
        m_cells[i] = cells[i].second;
    }
    // Counts distinct glyphs of the full set, not cells, which exist once per tier.
    m_glyphCount = static_cast<int>(glyphs.size());
    return true;
}

int GlyphAtlas::TierFor(float pixelSize) const {
    if (m_tiers.empty()) return -1;
    for (std::size_t t = 0; t < m_tiers.size(); ++t)
        if (m_tiers[t] >= pixelSize * TIER_SLACK) return static_cast<int>(t);
    return static_cast<int>(m_tiers.size()) - 1;
}

bool GlyphAtlas::Contains(int face, std::uint32_t glyph, int tier) const {
    const std::uint64_t key = CellKey(tier, face, glyph);
    return std::binary_search(m_keys.begin(), m_keys.end(), key);
}

// The pointer leads into m_cells and holds only until the next successful Bake.
const GlyphAtlas::Cell* GlyphAtlas::Find(int face, std::uint32_t glyph, int tier) {
    const std::uint64_t key = CellKey(tier, face, glyph);
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    if (it != m_keys.end() && *it == key) return &m_cells[static_cast<std::size_t>(it - m_keys.begin())];
    Miss(face, glyph);
    return nullptr;
}

// Callers must scale by the size of tier `used`, not of the one they asked for. On a miss `used`
// is left untouched.
const GlyphAtlas::Cell* GlyphAtlas::FindNearest(int face, std::uint32_t glyph, int tier, int& used) {
    const int count = static_cast<int>(m_tiers.size());
    auto at = [&](int t) -> const Cell* {
        const std::uint64_t key = CellKey(t, face, glyph);
        const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        if (it == m_keys.end() || *it != key) return nullptr;
        used = t;
        return &m_cells[static_cast<std::size_t>(it - m_keys.begin())];
    };
    // Smaller tiers come first because the upper ones may hold just the common glyphs. With four
    // tiers of which two are full, a rare glyph asked at tier 3 fails at 3 and 2 and is found at
    // 1.
    for (int t = std::min(tier, count - 1); t >= 0; --t)
        if (const Cell* c = at(t)) return c;
    for (int t = tier + 1; t < count; ++t)
        if (const Cell* c = at(t)) return c;
    Miss(face, glyph);
    return nullptr;
}

// Bake resets both the count and the flag, so there is at most one warning per bake.
void GlyphAtlas::Miss(int face, std::uint32_t glyph) {
    ++m_misses;
    if (!m_missWarned)
        LogWarning("GlyphAtlas: glyph %u of face %d is not in the atlas (a text that was not baked); further "
                   "misses are only counted",
                   glyph, face);
    m_missWarned = true;
}

} // namespace platform
