// A text label: UTF-8 text at a font size in canvas units, aligned to one of nine anchors in its rect,
// broken at "\r\n" and "\n", wrapped at the rect's width, optionally shrunk or grown to fit (best fit).
// Shaping is redone only when the text or the language changes, arranging when the size or rect does.
// An outline, when set, rings the letters under the whole text.
//
// An empty label still takes touches on its rect (an invisible touch area).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ShapedText.h"
#include "platform/ui/TextArranger.h"
#include "platform/ui/UiAlignment.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

class TextSystem;

class UiText : public Cloneable<UiText, UiGraphic> {
public:
    UiText();
    explicit UiText(std::string_view text, float fontSize = 40.0f);
    UiText(const UiText& other);

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    UiAlignment alignment() const { return m_alignment; }
    void SetAlignment(UiAlignment a);
    bool wrap() const { return m_wrap; }
    void SetWrap(bool wrap);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    // Between minSize and maxSize, the largest whole size that fits the rect.
    void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f);
    bool bestFit() const { return m_bestFit; }
    float bestFitMin() const { return m_bestMin; }
    float bestFitMax() const { return m_bestMax; }
    // A ring round the letters, `width` canvas units wide, drawn under the whole text: as if the text were
    // drawn in `color` eight times round itself, each copy at the colour's alpha times the text's own.
    // Width 0: none.
    void SetOutline(const Color& color, float width);
    void SetOutlineColor(const Color& color) { m_outlineColor = color; }
    const Color& outlineColor() const { return m_outlineColor; }
    float outlineWidth() const { return m_outlineWidth; }

    // Lays the text out for a rect of `box` (local units); the canvas does this when drawing.
    void Refresh(TextSystem& text, glm::vec2 box);
    // As last laid out: the block's size and lines, the size used (after best fit), the glyphs.
    const TextBlock& block() const { return m_block; }
    float drawnFontSize() const { return m_drawnSize; }
    const std::vector<LaidGlyph>& glyphs() const { return m_laid; }

    void Emit(UiEmitContext& ctx, const RectTransform::Frame& frame, float groupAlpha) override;

private:
    void Reserve();
    void EmitOutline(UiEmitContext& ctx, glm::vec2 topLeft, glm::vec2 scale, int tier, bool snap,
                     float alpha);

    std::string m_text;
    float m_fontSize = 40.0f;
    UiAlignment m_alignment = UiAlignment::UpperLeft;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;
    bool m_bestFit = false;
    float m_bestMin = 10.0f;
    float m_bestMax = 40.0f;
    Color m_outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float m_outlineWidth = 0.0f;

    ShapedText m_shaped;
    std::vector<LaidGlyph> m_laid;
    TextBlock m_block;
    int m_shapedGeneration = -1;
    bool m_textChanged = true;
    bool m_layoutChanged = true;
    glm::vec2 m_layoutBox{-1.0f};
    float m_drawnSize = 0.0f;
};

} // namespace platform
