// A cross-fade from one value to another over real seconds: the clock the graphics and groups share.
#pragma once

#include <algorithm>

#include "platform/math/Color.h"

namespace platform {

inline float UiFadeMix(float from, float to, float t) {
    return from + (to - from) * t;
}
inline Color UiFadeMix(const Color& from, const Color& to, float t) {
    return Color::Lerp(from, to, t);
}

template <class T> class UiFade {
public:
    void Start(const T& from, const T& to, float seconds) {
        m_from = from;
        m_to = to;
        m_duration = seconds;
        m_elapsed = 0.0f;
    }
    void Stop() { m_duration = 0.0f; }
    bool running() const { return m_duration > 0.0f; }
    // Only while running: moves on by `realDeltaTime` and gives the value now; the fade ends at its target.
    T Advance(float realDeltaTime) {
        m_elapsed += std::max(realDeltaTime, 0.0f);
        const float t = std::min(m_elapsed / m_duration, 1.0f);
        if (t >= 1.0f) m_duration = 0.0f;
        return UiFadeMix(m_from, m_to, t);
    }

private:
    T m_from{};
    T m_to{};
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
};

} // namespace platform
