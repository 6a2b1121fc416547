// A sound held in memory: mono or stereo 16-bit PCM, made once at start-up and shared by every player.
// Sixteen bits are all the output has, and half the memory of floats: the music's loops are long.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr int DEFAULT_FREQUENCY = 44100;

    AudioClip() = default;
    // Full scale of the stored samples: a float sample s is kept as round(s * PCM_FULL_SCALE).
    static constexpr float PCM_FULL_SCALE = 32767.0f;

    // `samples` are interleaved when stereo. Bad input is logged and repaired: an unknown channel count
    // or rate gives an empty clip, a trailing half frame is dropped, NaN and infinite samples become 0,
    // samples beyond full scale are clipped to it.
    AudioClip(std::string name, std::vector<float> samples, int channels = 1,
              int frequency = DEFAULT_FREQUENCY);

    // Audio systems count their outputs in and out here (`change` +1 when made, -1 when gone). While at
    // least one lives and every one of them plays nothing for good (no device opened, nothing captured),
    // clips are made without their samples: only the length, channels and rate, which is all a silent mix
    // needs to keep every position.
    static void CountOutput(bool silentForGood, int change);
    static bool samplesHeldBack();

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    // Sample frames per second.
    int frequency() const { return m_frequency; }
    // Length in sample frames (one frame holds a sample of each channel).
    int samples() const { return m_frames; }
    // Length in seconds.
    float length() const { return static_cast<float>(m_frames) / static_cast<float>(m_frequency); }
    bool empty() const { return m_frames == 0; }
    // False for an empty clip and for one made while samples were held back.
    bool hasSamples() const { return !m_pcm.empty(); }
    // Interleaved when stereo; PCM_FULL_SCALE is 1.0.
    const std::vector<std::int16_t>& pcm() const { return m_pcm; }
    // One channel of one frame; out-of-range asks, and clips without samples, give 0.
    float Sample(int frame, int channel = 0) const;

private:
    std::string m_name;
    std::vector<std::int16_t> m_pcm;
    int m_channels = 1;
    int m_frequency = DEFAULT_FREQUENCY;
    int m_frames = 0;
};

} // namespace platform
