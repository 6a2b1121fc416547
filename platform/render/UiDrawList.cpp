// Turning UI rects, filled images, glyphs and their outlines into triangles, batched by texture, clip rect
// and outline; and the rows at the bottom that opaque rects cover edge to edge.
#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr float TAU = glm::two_pi<float>();

// Past this many vertices since the last outline batch, an outline starts its own batch rather than be
// checked against all of them.
constexpr std::size_t JOIN_LOOKBACK = 384;

// Exact float comparison is enough here: two clips that differ by a rounding error only cost an
// extra batch, never a wrong cut.
bool SameClip(const UiRect& a, const UiRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

// The limits are clamped before the cast, since a negative int would become a huge size. The floor
// is one quad of six vertices and one batch. The vectors keep this size from then on, and the two
// counts mark the part in use.
UiDrawList::UiDrawList(int maxVertices, int maxBatches)
    : m_vertices(static_cast<std::size_t>(std::max(maxVertices, 6))),
      m_batches(static_cast<std::size_t>(std::max(maxBatches, 1))) {}

// The canvas size survives, but the solid texel does not: SetSolidTexel must be called again after
// each Clear for plain rects to share the atlas batch. The overflow flag is also left alone, so a
// list that overflows every frame logs it once.
void UiDrawList::Clear() {
    m_vertexCount = 0;
    m_batchCount = 0;
    m_clipped = false;
    m_solidTexture = 0;
    m_lastOutline = -1;
    m_coveredFrom = m_canvasHeight;
}

void UiDrawList::SetSolidTexel(int texture, glm::vec2 uv) {
    m_solidTexture = texture;
    m_solidUv = uv;
}

void UiDrawList::SetCanvasSize(float width, float height) {
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        LogWarning("UiDrawList: canvas size %g x %g is not usable; kept %g x %g", static_cast<double>(width),
                   static_cast<double>(height), static_cast<double>(m_canvasWidth),
                   static_cast<double>(m_canvasHeight));
        return;
    }
    m_canvasWidth = width;
    m_canvasHeight = height;
    // The covered band is measured from the bottom edge, so a new height starts it afresh and
    // rects added earlier no longer count towards it.
    m_coveredFrom = height;
}

// Replaces the clip in force rather than intersecting with it. No batch is opened here; Reserve
// compares the clip when the next shape is added.
void UiDrawList::SetClip(const UiRect& rect) {
    m_clipped = true;
    m_clip = rect;
}

void UiDrawList::ClearClip() {
    m_clipped = false;
}

// Makes room for a shape and leaves a batch that suits it as the last one, which Vertex then
// counts into. False means the caller must draw nothing. On success the caller must write the
// vertices it asked for.
bool UiDrawList::Reserve(int texture, std::size_t vertices, const Color* outline, bool filtered) {
    // Resolved before the batch comparison, so a plain rect matches a batch already open on the
    // atlas.
    if (texture == 0) texture = m_solidTexture;
    if (m_vertexCount + vertices > m_vertices.size()) {
        if (!m_overflowLogged)
            LogError("UiDrawList: more than %zu vertices this frame; the rest of the interface is not drawn",
                     m_vertices.size());
        m_overflowLogged = true;
        return false;
    }
    UiBatch* last = m_batchCount > 0 ? &m_batches[m_batchCount - 1] : nullptr;
    const bool outlined = outline != nullptr;
    // Only the last batch is considered, because adding to an earlier one would change the drawing
    // order. The clip rect matters only while clipping is on, and the filter flag only for
    // outlines.
    const bool fits = last && last->texture == texture && last->clipped == m_clipped &&
                      (!m_clipped || SameClip(last->clip, m_clip)) && last->outlined == outlined &&
                      (!outlined || (last->outline == *outline && last->filtered == filtered));
    if (!fits) {
        if (m_batchCount == m_batches.size()) {
            if (!m_overflowLogged)
                LogError(
                    "UiDrawList: more than %zu batches this frame; the rest of the interface is not drawn",
                    m_batches.size());
            m_overflowLogged = true;
            return false;
        }
        m_batches[m_batchCount++] = UiBatch{texture,
                                            static_cast<int>(m_vertexCount),
                                            0,
                                            m_clipped,
                                            m_clip,
                                            outlined,
                                            outlined && filtered,
                                            outlined ? *outline : Color{0.0f, 0.0f, 0.0f, 0.0f}};
    }
    return true;
}

// Needs a successful Reserve first: it checks no bounds and counts into the last batch.
void UiDrawList::Vertex(glm::vec2 p, const UiImage& image) {
    const UiRect& r = image.rect;
    // The position is taken as a share of the whole image rect, even when only part of it is
    // drawn. A fill therefore cuts the picture instead of squeezing it: at half a horizontal fill
    // from the left, u stops halfway. A zero side divides by 1 to avoid NaN.
    const glm::vec2 t((p.x - r.x) / (r.width != 0.0f ? r.width : 1.0f),
                      (p.y - r.y) / (r.height != 0.0f ? r.height : 1.0f));
    UiVertex& v = m_vertices[m_vertexCount++];
    v.position = p;
    v.uv = image.texture == 0 && m_solidTexture != 0
               ? m_solidUv
               : glm::mix(glm::vec2(image.uv.x, image.uv.y), glm::vec2(image.uv.z, image.uv.w), t);
    v.color = image.color.ToVec4();
    v.reach = glm::vec2(0.0f);
    m_batches[m_batchCount - 1].count += 1;
}

void UiDrawList::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const UiImage& image) {
    Vertex(a, image);
    Vertex(b, image);
    Vertex(c, image);
}

void UiDrawList::Cover(const UiRect& r, const UiImage& image) {
    // Only what is surely opaque: a plain colour without alpha (through the solid texel or none), unclipped.
    if (image.texture != 0 || image.color.a < 1.0f || m_clipped) return;
    // The rect must span the full canvas width; a gap at either side would show the world.
    if (r.x > 0.0f || r.x + r.width < m_canvasWidth) return;
    // Joined to the band already covered, which starts at the bottom edge.
    if (r.y + r.height < m_coveredFrom || r.y >= m_coveredFrom) return;
    m_coveredFrom = std::max(r.y, 0.0f);
}

void UiDrawList::Quad(const UiRect& r, const UiImage& image) {
    if (!Reserve(image.texture, 6)) return;
    // Comes after Reserve, since a rect that was dropped hides nothing.
    Cover(r, image);
    const glm::vec2 a(r.x, r.y), b(r.x + r.width, r.y), c(r.x + r.width, r.y + r.height),
        d(r.x, r.y + r.height);
    Triangle(a, b, c, image);
    Triangle(a, c, d, image);
}

void UiDrawList::AddRect(const UiRect& rect, const Color& color) {
    UiImage image;
    image.rect = rect;
    image.color = color;
    Quad(rect, image);
}

void UiDrawList::AddGlyph(const UiRect& rect, const glm::vec4& uv, const Color& color, int atlasTexture) {
    UiImage image;
    image.rect = rect;
    image.uv = uv;
    image.color = color;
    image.texture = atlasTexture;
    Quad(rect, image);
}

void UiDrawList::AddGlyphOutline(const UiRect& rect, const glm::vec4& uv, const glm::vec4& cell,
                                 glm::vec2 reach, const Color& outline, bool filtered, int atlasTexture) {
    if (atlasTexture == 0) return;
    const std::size_t at = m_vertexCount;
    // Joining is tried first. Otherwise Reserve extends the last batch or opens a new one, and in
    // both cases the last batch is the one to remember.
    const bool joined = JoinLastOutline(rect, outline, filtered, atlasTexture);
    if (!joined) {
        if (!Reserve(atlasTexture, 6, &outline, filtered)) return;
        m_lastOutline = static_cast<int>(m_batchCount) - 1;
    }
    const std::size_t first =
        joined ? static_cast<std::size_t>(m_batches[m_lastOutline].first + m_batches[m_lastOutline].count)
               : at;
    UiImage image;
    image.rect = rect;
    image.uv = uv;
    image.texture = atlasTexture;
    // Written at the end, then moved into place when joining an earlier batch.
    const glm::vec2 a(rect.x, rect.y), b(rect.x + rect.width, rect.y),
        c(rect.x + rect.width, rect.y + rect.height), d(rect.x, rect.y + rect.height);
    Triangle(a, b, c, image);
    Triangle(a, c, d, image);
    // Vertex wrote the image's colour and a zero reach; an outline vertex carries the cell and the
    // taps' reach in those fields instead.
    for (std::size_t i = at; i < m_vertexCount; ++i) {
        m_vertices[i].color = cell;
        m_vertices[i].reach = reach;
    }
    if (!joined) return;
    // Vertex() counted the six in the last batch; they belong to the outline batch.
    m_batches[m_batchCount - 1].count -= 6;
    // Say the outline batch holds vertices 0 to 11 and the text after it 12 to 41. The new six,
    // written at 42 to 47, rotate to 12 to 17 and the text moves to 18 to 47 in unchanged order.
    // The outline count becomes 18 and the text batch's first becomes 18.
    std::rotate(m_vertices.begin() + static_cast<std::ptrdiff_t>(first),
                m_vertices.begin() + static_cast<std::ptrdiff_t>(at),
                m_vertices.begin() + static_cast<std::ptrdiff_t>(m_vertexCount));
    m_batches[m_lastOutline].count += 6;
    for (std::size_t i = static_cast<std::size_t>(m_lastOutline) + 1; i < m_batchCount; ++i)
        m_batches[i].first += 6;
}

bool UiDrawList::JoinLastOutline(const UiRect& rect, const Color& outline, bool filtered, int texture) {
    // False also when the outline batch is still the last one: Reserve can then extend it without
    // moving any vertices.
    if (m_lastOutline < 0 || m_lastOutline + 1 >= static_cast<int>(m_batchCount)) return false;
    const UiBatch& o = m_batches[static_cast<std::size_t>(m_lastOutline)];
    if (o.texture != texture || !(o.outline == outline) || o.filtered != filtered || o.clipped != m_clipped ||
        (m_clipped && !SameClip(o.clip, m_clip)))
        return false;
    const std::size_t end = static_cast<std::size_t>(o.first + o.count);
    // The lookback of 384 vertices is 64 quads. A full buffer is refused here too, so that Reserve
    // reports the overflow.
    if (m_vertexCount - end > JOIN_LOOKBACK || m_vertexCount + 6 > m_vertices.size()) return false;
    // Drawn before what came since, it must touch none of it; a pixel of margin against rounding.
    const float x0 = rect.x - 1.0f, y0 = rect.y - 1.0f;
    const float x1 = rect.x + rect.width + 1.0f, y1 = rect.y + rect.height + 1.0f;
    for (std::size_t i = end; i + 2 < m_vertexCount; i += 3) {
        const glm::vec2 p = m_vertices[i].position, q = m_vertices[i + 1].position,
                        r = m_vertices[i + 2].position;
        const glm::vec2 lo = glm::min(p, glm::min(q, r)), hi = glm::max(p, glm::max(q, r));
        // Compares the bounding boxes of triangles, so a near miss may count as a touch; that
        // costs a batch but never the order.
        if (lo.x < x1 && hi.x > x0 && lo.y < y1 && hi.y > y0) return false;
    }
    return true;
}

void UiDrawList::AddImage(const UiImage& image) {
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const UiRect& r = image.rect;
    // A full radial fill also ends here as a plain quad, so Radial gets only sweeps short of a
    // whole turn.
    if (image.fill == UiFillMethod::None || f >= 1.0f) return Quad(r, image);
    if (f <= 0.0f) return;
    UiRect part = r;
    switch (image.fill) {
    case UiFillMethod::Horizontal:
        part.width = r.width * f;
        if (image.fillOrigin == 1) part.x = r.x + r.width - part.width;
        return Quad(part, image);
    case UiFillMethod::Vertical:
        part.height = r.height * f;
        // Origin 0 is the bottom, which is the far end in canvas y.
        if (image.fillOrigin != 1) part.y = r.y + r.height - part.height;
        return Quad(part, image);
    case UiFillMethod::Radial360:
        return Radial(image);
    case UiFillMethod::None:
        break;
    }
}

// Draws a fan of triangles from the centre to the rect's edge. For a square filled a quarter
// clockwise from the top, the breaks are 0, pi/4 (the top right corner) and pi/2, which gives two
// triangles.
void UiDrawList::Radial(const UiImage& image) {
    const UiRect& r = image.rect;
    const float hw = 0.5f * r.width, hh = 0.5f * r.height;
    const glm::vec2 c(r.x + hw, r.y + hh);
    // Angles are measured as seen (y up), counter-clockwise from the right.
    const float starts[4] = {-0.5f * glm::pi<float>(), 0.0f, 0.5f * glm::pi<float>(), glm::pi<float>()};
    const float a0 = starts[std::clamp(image.fillOrigin, 0, 3)];
    const float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * TAU * (image.clockwise ? -1.0f : 1.0f);
    auto border = [&](float a) {
        const float dx = std::cos(a), dy = std::sin(a);
        // The ray stops at whichever side it meets first. A ray nearly parallel to a side gets a
        // huge distance there instead of a division by zero.
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return glm::vec2(c.x + t * dx, c.y - t * dy);
    };
    // The rect's edge is straight between corners, so the corners inside the sweep are the only breaks.
    const float corner = std::atan2(hh, hw);
    const float corners[4] = {corner, glm::pi<float>() - corner, glm::pi<float>() + corner, TAU - corner};
    // Room for the start, four corners and the end.
    float breaks[6];
    int n = 0;
    breaks[n++] = 0.0f;
    for (float k : corners) {
        // Offset of the corner from the start along the sweep's direction, in [0, 2 pi).
        float d = image.clockwise ? a0 - k : k - a0;
        d = std::fmod(d, TAU);
        // fmod keeps the sign of its first argument, so a corner behind the start comes out
        // negative and needs a whole turn added.
        if (d < 0.0f) d += TAU;
        // Strict at both ends, so a corner lying on the start or the end adds no empty triangle.
        if (d > 0.0f && d < std::fabs(sweep)) breaks[n++] = d;
    }
    // At most four corners: an insertion sort (GCC's std::sort trips a false array-bounds warning here).
    for (int i = 2; i < n; ++i)
        for (int j = i; j > 1 && breaks[j - 1] > breaks[j]; --j)
            std::swap(breaks[j - 1], breaks[j]);
    breaks[n++] = std::fabs(sweep);
    if (!Reserve(image.texture, static_cast<std::size_t>(3 * (n - 1)))) return;
    const float dir = image.clockwise ? -1.0f : 1.0f;
    for (int i = 0; i + 1 < n; ++i)
        Triangle(c, border(a0 + dir * breaks[i]), border(a0 + dir * breaks[i + 1]), image);
}

} // namespace platform
