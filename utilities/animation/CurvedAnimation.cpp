// Curve playback: key capture, start/stop and the per-frame step.
#include "utilities/animation/CurvedAnimation.h"

#include <utility>

#include "platform/log/Log.h"

namespace HandyUtilities {

CurvedAnimation::CurvedAnimation() : m_curve(platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

CurvedAnimation::CurvedAnimation(platform::AnimationCurve curve, float speed, bool loop) : CurvedAnimation() {
    m_curve = std::move(curve);
    m_speed = speed;
    m_loop = loop;
    Init();
}

void CurvedAnimation::Init() {
    if (m_curve.length() == 0) {
        platform::LogWarning("CurvedAnimation: the curve has no keys; it plays as a constant 0");
        m_firstFrame = platform::Keyframe();
        m_lastFrame = platform::Keyframe();
    } else {
        m_firstFrame = m_curve.keys().front();
        m_lastFrame = m_curve.keys().back();
    }
    m_inited = true;
}

void CurvedAnimation::Start() {
    m_isAnimating = true;
    // Before the first capture the first key is still the empty one, so this starts at time 0.
    m_time = m_firstFrame.time;
    if (!m_inited) Init();
}

void CurvedAnimation::Stop() {
    m_isAnimating = false;
    m_time = m_firstFrame.time;
}

float CurvedAnimation::Evaluate(float delta) {
    if (!m_inited) Init();
    if (m_time <= m_lastFrame.time) {
        const float value = m_curve.Evaluate(m_time);
        m_time += m_speed * delta;
        return value;
    }
    if (m_loop)
        Start();
    else
        m_isAnimating = false;
    return m_lastFrame.value;
}

} // namespace HandyUtilities
