// The glitch effect's fade-in clock.
#include "platform/render/GlitchEffect.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace platform {

// Sums unscaled time since OnEnable; with plainFade, Strength ramps linearly on it, so 0.175 s
// gives half the clamped intensity.
void GlitchEffect::Update() {
    m_shownFor += engine().clock().unscaledDeltaTime();
}

float GlitchEffect::Strength() const {
    const float k = std::clamp(intensity, 0.0f, 1.0f);
    return plainFade ? k * std::clamp(m_shownFor / FADE_SECONDS, 0.0f, 1.0f) : k;
}

} // namespace platform
