// One source's playback state inside the audio system: its clip's voice, its one-shot voices, and how they
// advance and mix.
#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace platform {

// A clip being read: where it is, and the extra gain of a one-shot.
struct AudioVoice {
    const AudioClip* clip = nullptr;
    // In the clip's sample frames; fractional when pitch or sample rate differ from the output.
    double position = 0.0;
    float gain = 1.0f;
    // When it started, so a full pool steals the oldest.
    std::uint32_t order = 0;
    bool active = false;
};

struct AudioPlayback {
    static constexpr int ONE_SHOT_VOICES = 16;

    // Settings.
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    float pitch = 1.0f;

    // The clip's own voice: playing, paused (keeps its place) or stopped (back at 0).
    bool playing = false;
    bool paused = false;
    double position = 0.0;
    std::array<AudioVoice, ONE_SHOT_VOICES> oneShots{};
    std::uint32_t nextOrder = 0;

    // Starts the clip from the start; one-shots go on.
    void Play();
    void Pause() { paused = true; }
    void UnPause() { paused = false; }
    // Stops the clip and every one-shot.
    void Stop();
    // Adds a one-shot voice, stealing the oldest when all are busy.
    void PlayOneShot(const AudioClip& shot, float volumeScale);
    int PlayingOneShots() const;
    // The settings of another source, without its playback.
    void CopySettings(const AudioPlayback& other);

    // Moves everything on by `frames` output frames at `outputRate`. With `out` (stereo, interleaved) the
    // voices are added into it at `masterVolume`; without it, or when nothing would be heard, positions
    // move by arithmetic alone and end up exactly where mixing would have left them.
    void Render(float* out, int frames, int outputRate, float masterVolume);
};

} // namespace platform
