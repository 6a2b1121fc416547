// Writes a clip or a mixed buffer to a 16-bit PCM WAV file, for listening to the synth's sounds by ear.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

class WavWriter {
public:
    // False (logged) when the file cannot be written or the clip is empty.
    static bool Write(const std::string& path, const AudioClip& clip);
    // `samples` holds frames × channels interleaved floats; values outside [-1, 1] are clamped.
    static bool Write(const std::string& path, const float* samples, int frames, int channels,
                      int sampleRate);

private:
    static bool WritePcm(const std::string& path, const std::int16_t* samples, int frames, int channels,
                         int sampleRate);
};

} // namespace platform
