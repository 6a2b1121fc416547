// Timer counting, the derived readings and the one-decimal text form.
#include "utilities/time/Timer.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace HandyUtilities {

// Adds frame steps to a count and fires when the count reaches the rate. Wait() fetches the
// engine's step and passes it to Wait(float), which does the adding; the readings and the text
// derive from the same count and rate. Firing sets the expired flag, which stops a one-shot timer
// until Reset but not a looping one.
Timer::Timer(float rate) : Timer(rate, true) {}

Timer::Timer(float rate, bool loop) : m_rate(CheckedRate(rate)), m_loop(loop) {}

// Finite steps could never bring the count up to a NaN or infinite rate.
float Timer::CheckedRate(float rate) {
    if (std::isfinite(rate) && rate >= 0.0f) return rate;
    platform::LogError("Timer: rate %g is not a duration; using 0 (fires on every Wait)",
                       static_cast<double>(rate));
    return 0.0f;
}

bool Timer::Wait() {
    if (!platform::Engine::HasCurrent()) {
        platform::LogError("Timer: no engine to read the frame step from; counting 0");
        return Wait(0.0f);
    }
    return Wait(platform::Engine::Current().clock().deltaTime());
}

bool Timer::Wait(float deltaTime) {
    if (m_expired && !m_loop) return false;
    // A NaN step would stick in m_t and make later comparisons false until Reset.
    if (!std::isfinite(deltaTime)) {
        platform::LogError("Timer: frame step %g ignored", static_cast<double>(deltaTime));
        deltaTime = 0.0f;
    }
    m_t += deltaTime;
    if (m_t >= m_rate) {
        // The excess is dropped: a rate of 1.0 reached at 1.2 restarts from 0, not 0.2.
        m_t = 0.0f;
        m_expired = true;
        return true;
    }
    return false;
}

float Timer::currentTimeNormalized() const {
    return m_rate > 0.0f ? m_t / m_rate : 1.0f;
}

void Timer::Reset() {
    m_t = 0.0f;
    m_expired = false;
}

void Timer::SetRate(float rate) {
    // With a rate lowered to or below the count, the next Wait of a running timer given a step of
    // 0 or more fires.
    m_rate = CheckedRate(rate);
}

int Timer::Format(char* buffer, std::size_t size) const {
    // Halves round away from zero (0.25 gives 0.3); in double, so the float's tenths are not shifted.
    double tenths = std::round(static_cast<double>(currentTimeLeft()) * 10.0);
    if (tenths == 0.0) tenths = 0.0; // no "-0.0"
    return std::snprintf(buffer, size, "%.1f", tenths / 10.0);
}

std::string Timer::ToString() const {
    char text[48];
    const int length = Format(text, sizeof(text));
    if (length <= 0) return std::string();
    // snprintf answers the full length even when it cut the text, so the length is capped at the
    // 47 characters the buffer holds.
    const std::size_t kept =
        static_cast<std::size_t>(length) < sizeof(text) ? static_cast<std::size_t>(length) : sizeof(text) - 1;
    return std::string(text, kept);
}

} // namespace HandyUtilities
