// The group's real-time fade.
#include "platform/ui/UiGroupAlpha.h"

#include <algorithm>

namespace platform {

void UiGroupAlpha::CrossFade(float target, float seconds) {
    if (!(seconds > 0.0f)) {
        alpha = target;
        m_duration = 0.0f;
        return;
    }
    m_from = alpha;
    m_to = target;
    m_duration = seconds;
    m_elapsed = 0.0f;
}

void UiGroupAlpha::AdvanceFade(float realDeltaTime) {
    if (m_duration <= 0.0f) return;
    m_elapsed += std::max(realDeltaTime, 0.0f);
    const float t = std::min(m_elapsed / m_duration, 1.0f);
    alpha = m_from + (m_to - m_from) * t;
    if (t >= 1.0f) m_duration = 0.0f;
}

} // namespace platform
