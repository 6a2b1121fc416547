// Label settings, lazy shaping and arranging, and glyph quads from the atlas, their outlines first.
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextSystem.h"
#include "platform/ui/UiEmitContext.h"

namespace platform {
namespace {

// Turns a label's string into textured quads in stages: shape the text into glyphs, arrange them
// in a box, emit a quad per glyph. The setters record a value and raise a flag; Refresh, which
// Emit calls, redoes the stages that the flags, the text system's generation or a different box
// make stale. Shaping forces arranging, because the laid glyphs are built from the shaped ones.
constexpr std::size_t RESERVED_GLYPHS = 64;

} // namespace

UiText::UiText() {
    Reserve();
}

UiText::UiText(std::string_view text, float fontSize) : m_text(text), m_fontSize(fontSize) {
    Reserve();
}

UiText::UiText(const UiText& other)
    : Cloneable<UiText, UiGraphic>(other), m_text(other.m_text), m_fontSize(other.m_fontSize),
      m_alignment(other.m_alignment), m_wrap(other.m_wrap), m_lineSpacing(other.m_lineSpacing),
      m_bestFit(other.m_bestFit), m_bestMin(other.m_bestMin), m_bestMax(other.m_bestMax),
      m_outlineColor(other.m_outlineColor), m_outlineWidth(other.m_outlineWidth) {
    Reserve();
}

// A copied string or a fresh vector brings no spare capacity, so each constructor calls this.
void UiText::Reserve() {
    m_text.reserve(RESERVED_GLYPHS);
    m_shaped.Reserve(RESERVED_GLYPHS);
    m_laid.reserve(RESERVED_GLYPHS);
}

void UiText::SetText(std::string_view text) {
    if (text == m_text) return;
    m_text.assign(text);
    m_textChanged = true;
}

void UiText::SetFontSize(float size) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(size > 0.0f) || size == m_fontSize) return;
    m_fontSize = size;
    m_layoutChanged = true;
}

void UiText::SetAlignment(UiAlignment a) {
    // The flag is or-ed in, so setting an unchanged value cannot cancel a change that is still
    // waiting for Refresh.
    m_layoutChanged = m_layoutChanged || a != m_alignment;
    m_alignment = a;
}

void UiText::SetWrap(bool wrap) {
    m_layoutChanged = m_layoutChanged || wrap != m_wrap;
    m_wrap = wrap;
}

void UiText::SetLineSpacing(float spacing) {
    m_layoutChanged = m_layoutChanged || spacing != m_lineSpacing;
    m_lineSpacing = spacing;
}

void UiText::SetBestFit(bool on, float minSize, float maxSize) {
    m_bestFit = on;
    // The bounds are forced into order from 1 up: a request of 0 to -5 becomes 1 to 1.
    m_bestMin = std::max(1.0f, minSize);
    m_bestMax = std::max(m_bestMin, maxSize);
    m_layoutChanged = true;
}

void UiText::SetOutline(const Color& color, float width) {
    m_outlineColor = color;
    m_outlineWidth = width > 0.0f ? width : 0.0f;
}

void UiText::Refresh(TextSystem& text, glm::vec2 box) {
    if (m_textChanged || m_shapedGeneration != text.generation()) {
        text.Shape(m_text, m_shaped);
        // Remembering the generation makes a later change in the text system trigger shaping even
        // when the string is the same.
        m_shapedGeneration = text.generation();
        m_textChanged = false;
        m_layoutChanged = true;
    }
    if (!m_layoutChanged && box == m_layoutBox) return;
    TextLayoutSettings s;
    s.box = box;
    s.alignment = m_alignment;
    s.wrap = m_wrap;
    s.lineSpacing = m_lineSpacing;
    s.fontSize = m_bestFit ? text.arranger().BestFit(m_shaped, s, m_bestMin, m_bestMax) : m_fontSize;
    m_drawnSize = s.fontSize;
    m_block = text.arranger().Arrange(m_shaped, s, m_laid);
    m_layoutBox = box;
    m_layoutChanged = false;
}

void UiText::Emit(UiEmitContext& ctx, const RectTransform::Frame& frame, float groupAlpha) {
    const Color c = DrawColor(groupAlpha);
    if (!ctx.text || !ctx.list || m_text.empty() || c.a <= 0.0f) return;
    Refresh(*ctx.text, frame.local.size());
    GlyphAtlas& atlas = ctx.text->atlas();
    const glm::vec2 s(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    const int tier = atlas.TierFor(m_drawnSize * ctx.scale * std::max(s.x, s.y));
    if (tier < 0 || ctx.atlasTexture == 0) return;
    // Canvas units (before the element's scale) per texel of the chosen size.
    const float k = m_drawnSize / atlas.tierPixelSize(tier);
    const glm::vec2 texel = k * s;
    // A texel that covers one screen pixel is drawn on whole pixels, so it stays sharp.
    const bool snap =
        std::fabs(texel.x * ctx.scale - 1.0f) < 0.02f && std::fabs(texel.y * ctx.scale - 1.0f) < 0.02f;
    const CanvasRect world = frame.world();
    const glm::vec2 topLeft(world.min.x, ctx.canvasHeight - world.max.y);
    // Every letter's outline before any letter, so no outline covers a neighbouring letter.
    if (m_outlineWidth > 0.0f && m_outlineColor.a > 0.0f) EmitOutline(ctx, topLeft, s, tier, snap, c.a);
    for (const LaidGlyph& g : m_laid) {
        int used = tier;
        const GlyphAtlas::Cell* cell = atlas.FindNearest(g.face, g.glyph, tier, used);
        if (!cell || cell->size.x <= 0.0f) continue;
        // A glyph the chosen size does not hold comes from another size, scaled to this one.
        const glm::vec2 t = used == tier ? texel : (m_drawnSize / atlas.tierPixelSize(used)) * s;
        glm::vec2 p = topLeft + g.position * s + cell->offset * t;
        if (snap && used == tier) p = {ctx.Snap(p.x), ctx.Snap(p.y)};
        const glm::vec2 size = cell->size * t;
        ctx.list->AddGlyph({p.x, p.y, size.x, size.y}, cell->uv, c, ctx.atlasTexture);
    }
}

void UiText::EmitOutline(UiEmitContext& ctx, glm::vec2 topLeft, glm::vec2 s, int tier, bool snap,
                         float alpha) {
    GlyphAtlas& atlas = ctx.text->atlas();
    const glm::vec2 atlasTexel(1.0f / static_cast<float>(std::max(atlas.width(), 1)),
                               1.0f / static_cast<float>(std::max(atlas.height(), 1)));
    Color outline = m_outlineColor;
    outline.a = std::clamp(m_outlineColor.a * alpha, 0.0f, 1.0f);
    for (const LaidGlyph& g : m_laid) {
        int used = tier;
        const GlyphAtlas::Cell* cell = atlas.FindNearest(g.face, g.glyph, tier, used);
        if (!cell || cell->size.x <= 0.0f) continue;
        // Canvas units per texel of the size the glyph comes from; the reach in that size's texels.
        const float k = m_drawnSize / atlas.tierPixelSize(used);
        const glm::vec2 t = k * s;
        const float reach = m_outlineWidth / k;
        glm::vec2 p = topLeft + g.position * s + cell->offset * t;
        if (snap && used == tier) p = {ctx.Snap(p.x), ctx.Snap(p.y)};
        // Grown by the reach and the texel that bilinear filtering softens past the bitmap's edge.
        const float grow = reach + 1.0f;
        const glm::vec2 size = (cell->size + 2.0f * grow) * t;
        p -= grow * t;
        const glm::vec4 uv(cell->uv.x - grow * atlasTexel.x, cell->uv.y - grow * atlasTexel.y,
                           cell->uv.z + grow * atlasTexel.x, cell->uv.w + grow * atlasTexel.y);
        // The centres of the blank border's texels: coverage there is nothing.
        const glm::vec4 keep(cell->uv.x - 0.5f * atlasTexel.x, cell->uv.y - 0.5f * atlasTexel.y,
                             cell->uv.z + 0.5f * atlasTexel.x, cell->uv.w + 0.5f * atlasTexel.y);
        // About a texel a pixel, the nearest texel reads as well as a filtered tap.
        const float pixels = std::max(t.x, t.y) * ctx.scale;
        const bool filtered = pixels < 0.9f || pixels > 1.1f;
        ctx.list->AddGlyphOutline({p.x, p.y, size.x, size.y}, uv, keep, reach * atlasTexel, outline, filtered,
                                  ctx.atlasTexture);
    }
}

} // namespace platform
