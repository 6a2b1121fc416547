// The master bus limiter's per-frame gain.
#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : m_ceiling(std::clamp(ceiling, 0.01f, 1.0f)) {
    const double frames =
        std::max(1.0, static_cast<double>(releaseSeconds) * static_cast<double>(std::max(1, sampleRate)));
    m_releaseKeep = std::exp(-1.0 / frames);
}

void PeakLimiter::Process(float* samples, int frames) {
    if (!samples) return;
    double gain = m_gain;
    for (int i = 0; i < frames; ++i) {
        float& l = samples[2 * i];
        float& r = samples[2 * i + 1];
        if (!std::isfinite(l)) l = 0.0f;
        if (!std::isfinite(r)) r = 0.0f;
        // Recover toward unity first, so a frame that is loud again is measured against the gain it meets.
        gain = 1.0 - (1.0 - gain) * m_releaseKeep;
        const double peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * gain > m_ceiling) gain = m_ceiling / peak;
        // Snap the last sliver back to exact unity, so quiet passages are untouched again.
        if (gain > 0.99999) gain = 1.0;
        if (gain < 1.0) {
            l = static_cast<float>(l * gain);
            r = static_cast<float>(r * gain);
        }
    }
    m_gain = gain;
}

} // namespace platform
