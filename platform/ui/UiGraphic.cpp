// Colour, alpha and the real-time cross-fade of a graphic.
#include "platform/ui/UiGraphic.h"

#include <algorithm>

namespace platform {

void UiGraphic::SetAlpha(float a) {
    m_fadeDuration = 0.0f;
    color.a = a;
}

void UiGraphic::SetColor(const Color& c) {
    m_fadeDuration = 0.0f;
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
    m_fadeFrom = color;
    m_fadeTo = target;
    m_fadeDuration = seconds;
    m_fadeElapsed = 0.0f;
}

void UiGraphic::AdvanceFade(float realDeltaTime) {
    if (m_fadeDuration <= 0.0f) return;
    m_fadeElapsed += std::max(realDeltaTime, 0.0f);
    const float t = std::min(m_fadeElapsed / m_fadeDuration, 1.0f);
    const Color c = Color::Lerp(m_fadeFrom, m_fadeTo, t);
    // An alpha fade leaves the colour to whoever sets it meanwhile.
    if (m_fadeAlphaOnly)
        color.a = c.a;
    else
        color = c;
    if (t >= 1.0f) m_fadeDuration = 0.0f;
}

Color UiGraphic::DrawColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
}

} // namespace platform
