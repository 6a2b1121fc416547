// Clip construction with its input checks.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

// Converts float samples to 16-bit PCM once, in the constructor, and reads them back as floats
// through Sample. The channel count and rate are checked before any member but the name is set, so
// a rejected clip keeps its valid defaults and length() still divides by a nonzero rate.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : m_name(std::move(name)) {
    if (channels != 1 && channels != 2) {
        LogError("AudioClip '%s': %d channels (only mono and stereo play); the clip is left empty",
                 m_name.c_str(), channels);
        return;
    }
    if (frequency <= 0) {
        LogError("AudioClip '%s': sample rate %d; the clip is left empty", m_name.c_str(), frequency);
        return;
    }
    m_channels = channels;
    m_frequency = frequency;
    // Only stereo can fail this: 5 samples become 4, which is 2 frames.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        LogWarning("AudioClip '%s': %zu samples do not fill whole stereo frames; the last one is dropped",
                   m_name.c_str(), samples.size());
        samples.pop_back();
    }
    int repaired = 0;
    int clipped = 0;
    m_pcm.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        // This test comes first because clamping would let NaN through, and rounding NaN to an
        // integer has no defined result.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++repaired;
        } else if (std::fabs(s) > 1.0f) {
            s = std::clamp(s, -1.0f, 1.0f);
            ++clipped;
        }
        // With s within [-1, 1] the result stays within -32767 to 32767, so the narrowing cast
        // cannot overflow.
        m_pcm[i] = static_cast<std::int16_t>(std::lround(s * PCM_FULL_SCALE));
    }
    if (repaired > 0)
        LogWarning("AudioClip '%s': %d samples were not numbers and are silenced", m_name.c_str(), repaired);
    if (clipped > 0)
        LogWarning("AudioClip '%s': %d samples were beyond full scale and are clipped", m_name.c_str(),
                   clipped);
    m_frames = static_cast<int>(m_pcm.size() / static_cast<std::size_t>(channels));
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= m_frames || channel < 0 || channel >= m_channels) return 0.0f;
    // Frame 3, channel 1 of a stereo clip is element 3 * 2 + 1 = 7.
    return static_cast<float>(m_pcm[static_cast<std::size_t>(frame * m_channels + channel)]) / PCM_FULL_SCALE;
}

} // namespace platform
