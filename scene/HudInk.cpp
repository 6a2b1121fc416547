// The interface colour on the run's texts and the outline that keeps them readable.
#include "scene/HudInk.h"

#include <algorithm>

#include "platform/math/Contrast.h"

namespace scene {

using platform::Color;

float HudInk::OutlineWidth(float fontSize) {
    // The floor applies up to size 50: size 30 gives 2.4, raised to 4, while size 100 gives 8.
    return std::max(4.0f, fontSize * 0.08f);
}

Color HudInk::OutlineFor(const Color& ink) {
    const Color dark{0.04f, 0.05f, 0.09f, 1.0f};
    const Color light = Color::WHITE;
    return platform::ContrastRatio(ink, dark) >= platform::ContrastRatio(ink, light) ? dark : light;
}

void HudInk::AddText(platform::UiText* text, float fontSize) {
    // A negative red means no Sync has stored an ink yet, so the text's own colour picks the
    // outline.
    const Color ink = m_last.r < 0.0f ? text->color : m_last;
    const Color outline = OutlineFor(ink);
    text->SetOutline(Color{outline.r, outline.g, outline.b, OUTLINE_ALPHA}, OutlineWidth(fontSize));
    // Sync dereferences this pointer on later ink changes, so the text must still exist then.
    m_texts.push_back(text);
}

void HudInk::Sync(const Color& ink) {
    // Alpha is ignored here; the initial -1 lets the first real ink through.
    if (ink.r == m_last.r && ink.g == m_last.g && ink.b == m_last.b) return;
    m_last = ink;
    const Color outline = OutlineFor(ink);
    for (platform::UiText* t : m_texts) {
        t->color = Color{ink.r, ink.g, ink.b, t->color.a};
        t->SetOutlineColor(Color{outline.r, outline.g, outline.b, OUTLINE_ALPHA});
    }
}

} // namespace scene
