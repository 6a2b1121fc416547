// Plays an animation curve at a speed, once or in a loop, one Evaluate per frame.
#pragma once

#include "platform/math/AnimationCurve.h"

namespace HandyUtilities {

// idle -> Start -> animating -> past the last key -> idle (one-shot) or back to the first key (loop).
class CurvedAnimation {
public:
    static constexpr float DEFAULT_SPEED = 10.0f;

    // Ease-in-out from (0, 0) to (1, 1), speed 10, no loop; the keys are captured on first use.
    CurvedAnimation();
    CurvedAnimation(platform::AnimationCurve curve, float speed, bool loop);

    // Captures the curve's first and last keys; keys added later are not seen until Init runs again.
    void Init();
    // Rewinds to the first key and animates.
    void Start();
    // Rewinds and stops.
    void Stop();
    // Freeze and release without moving the time.
    void Pause() { m_isAnimating = false; }
    void Resume() { m_isAnimating = true; }
    // The curve at the current time, then the time moves on by speed * delta. Once past the last key it
    // answers the last key's value and stops (or, looping, restarts). It does not look at isAnimating:
    // the holder calls it only while animating.
    float Evaluate(float delta);

    bool isAnimating() const { return m_isAnimating; }
    const platform::Keyframe& firstFrame() const { return m_firstFrame; }
    const platform::Keyframe& lastFrame() const { return m_lastFrame; }
    // Position on the curve's time axis.
    float time() const { return m_time; }

    // Settings of the holder.
    platform::AnimationCurve& curve() { return m_curve; }
    const platform::AnimationCurve& curve() const { return m_curve; }
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

private:
    platform::AnimationCurve m_curve;
    float m_speed = DEFAULT_SPEED;
    bool m_loop = false;
    float m_time = 0.0f;
    bool m_isAnimating = false;
    bool m_inited = false;
    platform::Keyframe m_lastFrame;
    platform::Keyframe m_firstFrame;
};

} // namespace HandyUtilities
