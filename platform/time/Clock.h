// Scaled and real time of the frame; the host feeds the real step, the game never reads the OS clock.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    // Advances one frame by a real step (seconds). Scaled time follows timeScale.
    void Advance(float realStep);

    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    // Scaled seconds since start-up.
    double time() const { return m_time; }
    // Real seconds since start-up.
    double realtime() const { return m_realtime; }
    std::uint64_t frameCount() const { return m_frameCount; }
    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }

    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // A long hitch (a debugger, a hidden tab) must not teleport the game.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

private:
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    double m_time = 0.0;
    double m_realtime = 0.0;
    std::uint64_t m_frameCount = 0;
    float m_timeScale = 1.0f;
};

} // namespace platform
