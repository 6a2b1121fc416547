// Keeps the master bus below its ceiling: a stereo-linked peak limiter with no latency and a smooth recovery.
#pragma once

namespace platform {

// The gain drops at once to what keeps the loudest side of a frame at the ceiling, then recovers over the
// release time. Sound that stays below the ceiling passes untouched (a gain of exactly 1), so quiet mixes
// are bit for bit what the voices made; loud moments turn down instead of flattening into square waves.
// It holds two floats of state: running it allocates nothing.
class PeakLimiter {
public:
    // −1.5 dBFS: a little room under the −1 dBFS that phone speakers and encoders need.
    static constexpr float DEFAULT_CEILING = 0.8414f;
    static constexpr float DEFAULT_RELEASE_SECONDS = 0.25f;

    explicit PeakLimiter(int sampleRate, float ceiling = DEFAULT_CEILING,
                         float releaseSeconds = DEFAULT_RELEASE_SECONDS);

    // Limits `frames` interleaved stereo frames in place. Samples that are not numbers become silence.
    void Process(float* samples, int frames);
    // Back to unity gain (a new stream).
    void Reset() { m_gain = 1.0; }

    float ceiling() const { return m_ceiling; }
    // The gain the next frame starts from (1 when nothing was loud lately).
    float gain() const { return static_cast<float>(m_gain); }

private:
    float m_ceiling;
    // How much of the distance back to unity is left after each frame.
    // Doubles: a float gain a hair under 1 stops creeping back, as each step is below its precision there.
    double m_releaseKeep;
    double m_gain = 1.0;
};

} // namespace platform
