// The interface layer's drawing, in screen space on top of the world: coloured rects, textured images with a
// fill amount (horizontal, vertical or radial), text quads from a glyph atlas and their outlines, and the
// band at the bottom that opaque rects hide the world in.
//
// Coordinates are canvas units with the origin at the top left and y down; the canvas is stretched over the
// whole framebuffer. The list is kept until Clear, so a UI that did not change need not refill it. Buffers
// are sized when the list is made: filling it never allocates, and what does not fit is dropped (logged).
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/math/Color.h"

namespace platform {

struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    // An outline's taps along the axes (uv units); unused elsewhere.
    glm::vec2 reach{0.0f};
};

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class UiFillMethod { None, Horizontal, Vertical, Radial360 };

// Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left.
struct UiImage {
    UiRect rect;
    // The texture's part shown: u0, v0 at the rect's top left, u1, v1 at its bottom right (v = 0 is the
    // image's first row).
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // 0: plain colour.
    int texture = 0;
    UiFillMethod fill = UiFillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool clockwise = true;
};

// Consecutive triangles sharing a texture, a clip rect and an outline. An outline batch rings its glyphs
// with eight taps of the atlas round each pixel, each laid in `outline` at its alpha, as if the glyph were
// drawn eight times round itself; there a vertex's colour is not a colour but the bitmap's uv rect the taps
// are kept in (u0, v0, u1, v1). `filtered`: the glyphs are drawn well off a texel a pixel, so the taps
// are filtered.
struct UiBatch {
    int texture = 0;
    int first = 0;
    int count = 0;
    bool clipped = false;
    UiRect clip;
    bool outlined = false;
    bool filtered = false;
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
};

class UiDrawList {
public:
    static constexpr int DEFAULT_VERTICES = 24576;
    static constexpr int DEFAULT_BATCHES = 512;

    explicit UiDrawList(int maxVertices = DEFAULT_VERTICES, int maxBatches = DEFAULT_BATCHES);

    void Clear();
    // The canvas the coordinates are in (default 720 x 1280).
    void SetCanvasSize(float width, float height);
    float canvasWidth() const { return m_canvasWidth; }
    float canvasHeight() const { return m_canvasHeight; }

    void AddRect(const UiRect& rect, const Color& color);
    void AddImage(const UiImage& image);
    // One glyph of a text: `uv` is its cell in the atlas texture (u0, v0, u1, v1).
    void AddGlyph(const UiRect& rect, const glm::vec4& uv, const Color& color, int atlasTexture);
    // The outline under one glyph, drawn in one quad: `rect` and `uv` are the glyph's grown by the reach,
    // `cell` the uv rect the taps stay inside (the bitmap and its blank border, so no neighbour shows),
    // `reach` how far the taps go along the axes (uv units), `color` the copies' colour and alpha;
    // `filtered` when the glyph is drawn well off a texel a pixel.
    // A text adds all its glyphs' outlines before its glyphs, so no outline covers a letter. An outline
    // that nothing drawn since overlaps joins the last outline batch instead of starting one: the run's
    // texts then take two batches between them, not two each.
    void AddGlyphOutline(const UiRect& rect, const glm::vec4& uv, const glm::vec4& cell, glm::vec2 reach,
                         const Color& color, bool filtered, int atlasTexture);
    // Plain-colour rects are drawn through this fully covered texel of `texture` (the glyph atlas) until
    // Clear, so they join the text's batch: a software renderer pays dearly for each draw call.
    void SetSolidTexel(int texture, glm::vec2 uv);
    // Later drawing is cut to `rect` (canvas units) until ClearClip.
    void SetClip(const UiRect& rect);
    void ClearClip();

    // The canvas row (y down) from which down to the bottom edge opaque plain rects cover the whole width,
    // as an ad banner does: the world need not be drawn under them. The canvas height when none does.
    float coveredFromRow() const { return m_coveredFrom; }

    std::span<const UiVertex> vertices() const { return {m_vertices.data(), m_vertexCount}; }
    std::span<const UiBatch> batches() const { return {m_batches.data(), m_batchCount}; }
    bool empty() const { return m_vertexCount == 0; }

private:
    bool Reserve(int texture, std::size_t vertices, const Color* outline = nullptr, bool filtered = false);
    void Vertex(glm::vec2 p, const UiImage& image);
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const UiImage& image);
    void Quad(const UiRect& r, const UiImage& image);
    void Radial(const UiImage& image);
    void Cover(const UiRect& r, const UiImage& image);
    bool JoinLastOutline(const UiRect& rect, const Color& outline, bool filtered, int texture);

    std::vector<UiVertex> m_vertices;
    std::vector<UiBatch> m_batches;
    std::size_t m_vertexCount = 0;
    std::size_t m_batchCount = 0;
    float m_canvasWidth = 720.0f;
    float m_canvasHeight = 1280.0f;
    bool m_clipped = false;
    UiRect m_clip;
    int m_solidTexture = 0;
    glm::vec2 m_solidUv{0.0f};
    bool m_overflowLogged = false;
    float m_coveredFrom = 1280.0f;
    // The batch the last outline went into; -1: none since Clear.
    int m_lastOutline = -1;
};

} // namespace platform
