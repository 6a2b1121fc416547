// Clip construction with its input checks.
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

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
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        LogWarning("AudioClip '%s': %zu samples do not fill whole stereo frames; the last one is dropped",
                   m_name.c_str(), samples.size());
        samples.pop_back();
    }
    int repaired = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++repaired;
        }
    }
    if (repaired > 0)
        LogWarning("AudioClip '%s': %d samples were not numbers and are silenced", m_name.c_str(), repaired);
    m_data = std::move(samples);
    m_frames = static_cast<int>(m_data.size() / static_cast<std::size_t>(channels));
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= m_frames || channel < 0 || channel >= m_channels) return 0.0f;
    return m_data[static_cast<std::size_t>(frame * m_channels + channel)];
}

} // namespace platform
