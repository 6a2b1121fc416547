// Colour, alpha and the real-time cross-fade of a graphic.
#include "platform/ui/UiGraphic.h"

namespace platform {

void UiGraphic::SetAlpha(float a) {
    m_fade.Stop();
    color.a = a;
}

void UiGraphic::SetColor(const Color& c) {
    m_fade.Stop();
    color = c;
}

void UiGraphic::CrossFadeAlpha(float target, float seconds) {
    CrossFadeColor(color.WithAlpha(target), seconds);
    m_fadeAlphaOnly = true;
}

void UiGraphic::CrossFadeColor(const Color& target, float seconds) {
    m_fadeAlphaOnly = false;
    if (!(seconds > 0.0f)) {
        SetColor(target);
        return;
    }
    m_fade.Start(color, target, seconds);
}

void UiGraphic::AdvanceFade(float realDeltaTime) {
    if (!m_fade.running()) return;
    const Color c = m_fade.Advance(realDeltaTime);
    // An alpha fade leaves the colour to whoever sets it meanwhile.
    if (m_fadeAlphaOnly)
        color.a = c.a;
    else
        color = c;
}

Color UiGraphic::DrawColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
}

} // namespace platform
