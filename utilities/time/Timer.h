// A frame-driven countdown that fires once every `rate` seconds (looping) or once until reset.
#pragma once

#include <cstddef>
#include <string>

namespace HandyUtilities {

class Timer {
public:
    // Looping.
    explicit Timer(float rate);
    Timer(float rate, bool loop);

    // Call once per frame: counts the current engine's scaled frame step and answers whether the
    // timer fired this frame. An expired one-shot timer answers false and stays put until Reset.
    bool Wait();
    // The same with the caller's own step.
    bool Wait(float deltaTime);

    // Seconds counted so far.
    float currentTime() const { return m_t; }
    // 0..1 of the way to firing; a timer of rate 0 counts as done.
    float currentTimeNormalized() const;
    float currentTimeLeft() const { return m_rate - m_t; }
    bool IsExpired() const { return m_expired; }
    bool IsRunning() const { return m_t != 0.0f && m_t < m_rate; }
    bool IsHalfWayThere() const { return m_t >= 0.5f * m_rate; }
    float rate() const { return m_rate; }
    bool loop() const { return m_loop; }

    // Counts anew from 0, not expired.
    void Reset();
    // Keeps the count so far.
    void SetRate(float rate);
    // The next Wait fires (unless this is an expired one-shot timer).
    void SetReady() { m_t = m_rate; }

    // The time left with one decimal ("2.5"), rounding halves away from zero. Writes at most size - 1
    // characters and a terminator; answers the length of the full text.
    int Format(char* buffer, std::size_t size) const;
    std::string ToString() const;

private:
    static float CheckedRate(float rate);

    float m_rate;
    float m_t = 0.0f;
    bool m_loop;
    bool m_expired = false;
};

} // namespace HandyUtilities
