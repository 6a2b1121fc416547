// Clips with known samples, so a test can predict exactly what the mixer must produce.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio_test {

// Clips keep 16-bit samples, so what comes back from a clip is exact to one step of them.
constexpr float PCM_STEP = 1.0f / platform::AudioClip::PCM_FULL_SCALE;

inline platform::AudioClip Constant(float value, float seconds, int frequency = 44100,
                                    const std::string& name = "constant") {
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(frequency) + 0.5f);
    return platform::AudioClip(name, std::vector<float>(frames, value), 1, frequency);
}

inline platform::AudioClip Samples(std::vector<float> samples, int channels = 1, int frequency = 44100) {
    return platform::AudioClip("samples", std::move(samples), channels, frequency);
}

// Mixes `frames` frames and returns the interleaved stereo result.
template <class System> std::vector<float> MixFrames(System& system, int frames) {
    std::vector<float> out(static_cast<std::size_t>(2 * frames), -9.0f);
    system.Mix(out.data(), frames);
    return out;
}

} // namespace audio_test
