// Frame time bookkeeping.
#include "platform/time/Clock.h"

namespace platform {

void Clock::Advance(float realStep) {
    if (!(realStep >= 0.0f)) realStep = 0.0f; // NaN or negative from a broken host clock
    if (realStep > MAXIMUM_DELTA_TIME) realStep = MAXIMUM_DELTA_TIME;
    ++m_frameCount;
    m_unscaledDeltaTime = realStep;
    m_deltaTime = realStep * m_timeScale;
    m_realtime += realStep;
    m_time += m_deltaTime;
}

} // namespace platform
