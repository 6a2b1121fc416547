// Clip construction with its input checks.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {
// Living outputs, counted by whether they stay silent for good. Each output must be counted out
// under the same flag it was counted in with, or one counter stays wrong for the rest of the run.
std::atomic<int> g_silentOutputs{0};
std::atomic<int> g_heardOutputs{0};
} // namespace

void AudioClip::CountOutput(bool silentForGood, int change) {
    (silentForGood ? g_silentOutputs : g_heardOutputs).fetch_add(change);
}

// False while no output lives, so a clip made before the first one keeps its samples. The
// constructor asks once: a clip made without samples does not gain them when an audible output
// appears later.
bool AudioClip::samplesHeldBack() {
    return g_silentOutputs.load() > 0 && g_heardOutputs.load() == 0;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : m_name(std::move(name)) {
    if (channels != 1 && channels != 2) {
        LogError("AudioClip '%s': %d channels (only mono and stereo play); the clip is left empty",
                 m_name.c_str(), channels);
        // The defaults stay in place: zero frames make the clip empty, and the default rate keeps
        // length() from dividing by zero.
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
    m_frames = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    // Nobody will hear it: the length is kept, the 16-bit copy is not made.
    if (samplesHeldBack()) return;
    int repaired = 0;
    int clipped = 0;
    m_pcm.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        // This must come before the range test: NaN compares false with 1 and would reach lround,
        // whose result is then unspecified.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++repaired;
        } else if (std::fabs(s) > 1.0f) {
            s = std::clamp(s, -1.0f, 1.0f);
            ++clipped;
        }
        m_pcm[i] = static_cast<std::int16_t>(std::lround(s * PCM_FULL_SCALE));
    }
    if (repaired > 0)
        LogWarning("AudioClip '%s': %d samples were not numbers and are silenced", m_name.c_str(), repaired);
    if (clipped > 0)
        LogWarning("AudioClip '%s': %d samples were beyond full scale and are clipped", m_name.c_str(),
                   clipped);
}

float AudioClip::Sample(int frame, int channel) const {
    // A clip made while samples were held back has frames but no data, so the frame range alone
    // does not protect the read below.
    if (frame < 0 || frame >= m_frames || channel < 0 || channel >= m_channels || m_pcm.empty()) return 0.0f;
    return static_cast<float>(m_pcm[static_cast<std::size_t>(frame * m_channels + channel)]) / PCM_FULL_SCALE;
}

} // namespace platform
