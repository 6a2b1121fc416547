// The silent back end: hears nothing, counts the time it was given; the default in tests and headless runs.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend : public AudioBackend {
public:
    // With `captureSamples` the system mixes for real and this keeps the loudest sample it saw, so a test
    // can tell silence from sound; without it nothing is mixed at all.
    explicit NullAudioBackend(bool captureSamples = false) : m_capture(captureSamples) {}

    const char* name() const override { return "null"; }
    bool Open(int sampleRate, int) override {
        m_sampleRate = sampleRate;
        m_open = true;
        return true;
    }
    void Close() override { m_open = false; }
    bool WantsSamples() const override { return m_capture; }
    bool SilentForGood() const override { return !m_capture; }
    void Submit(const float* samples, int frames) override {
        m_framesReceived += frames;
        if (!samples) return;
        for (int i = 0; i < 2 * frames; ++i) {
            const float a = std::fabs(samples[i]);
            if (a > m_peak) m_peak = a;
        }
    }

    bool isOpen() const { return m_open; }
    int sampleRate() const { return m_sampleRate; }
    std::int64_t framesReceived() const { return m_framesReceived; }
    double secondsReceived() const {
        return m_sampleRate > 0 ? static_cast<double>(m_framesReceived) / m_sampleRate : 0.0;
    }
    // The loudest output sample since the last reset (captured mode only).
    float peak() const { return m_peak; }
    void ResetPeak() { m_peak = 0.0f; }

private:
    bool m_capture;
    bool m_open = false;
    int m_sampleRate = 0;
    std::int64_t m_framesReceived = 0;
    float m_peak = 0.0f;
};

} // namespace platform
