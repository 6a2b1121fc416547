// Voices: reading clips at a pitch, looping, ending, and adding into the mix.
#include "platform/audio/AudioPlayback.h"

#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Reads `clip` from `position` for `frames` output frames; false once a voice that does not loop ran out.
bool RenderVoice(const AudioClip& clip, double& position, double step, bool loop, float* out, int frames,
                 float gain) {
    const int n = clip.samples();
    const double length = n;
    if (n == 0) return false;
    if (out && gain != 0.0f && clip.hasSamples()) {
        const std::int16_t* data = clip.pcm().data();
        // The samples' scale folded into the gain, so the loop reads integers as they are.
        gain /= AudioClip::PCM_FULL_SCALE;
        const int channels = clip.channels();
        const int right = channels - 1;
        for (int i = 0; i < frames; ++i) {
            if (position >= length) {
                if (!loop) return false;
                position = std::fmod(position, length);
            }
            const int i0 = static_cast<int>(position);
            const float t = static_cast<float>(position - i0);
            // The sample after the last is the first again when looping, so a seamless clip stays seamless.
            const int i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : n - 1);
            const std::int16_t* a = data + i0 * channels;
            const std::int16_t* b = data + i1 * channels;
            const float l0 = a[0], l1 = b[0], r0 = a[right], r1 = b[right];
            out[2 * i] += (l0 + (l1 - l0) * t) * gain;
            out[2 * i + 1] += (r0 + (r1 - r0) * t) * gain;
            position += step;
        }
    } else {
        position += step * frames;
    }
    if (position >= length) {
        if (!loop) return false;
        position = std::fmod(position, length);
    }
    return true;
}

double Step(const AudioClip& clip, float pitch, int outputRate) {
    return static_cast<double>(pitch) * clip.frequency() / outputRate;
}

} // namespace

void AudioPlayback::Play() {
    paused = false;
    position = 0.0;
    playing = clip != nullptr && !clip->empty();
}

void AudioPlayback::Stop() {
    playing = false;
    paused = false;
    position = 0.0;
    for (AudioVoice& v : oneShots)
        v.active = false;
}

void AudioPlayback::PlayOneShot(const AudioClip& shot, float volumeScale) {
    AudioVoice* slot = &oneShots[0];
    for (AudioVoice& v : oneShots) {
        if (!v.active) {
            slot = &v;
            break;
        }
        // Orders only grow (wrapping after four billion shots), so the longest way back is the oldest.
        if (nextOrder - v.order > nextOrder - slot->order) slot = &v;
    }
    *slot = AudioVoice{&shot, 0.0, volumeScale, nextOrder++, true};
}

int AudioPlayback::PlayingOneShots() const {
    int count = 0;
    for (const AudioVoice& v : oneShots)
        count += v.active ? 1 : 0;
    return count;
}

void AudioPlayback::CopySettings(const AudioPlayback& other) {
    clip = other.clip;
    loop = other.loop;
    volume = other.volume;
    mute = other.mute;
    pitch = other.pitch;
}

void AudioPlayback::Render(float* out, int frames, int outputRate, float masterVolume) {
    if (paused || frames <= 0) return;
    const float gain = mute ? 0.0f : volume * masterVolume;
    if (playing && clip) {
        if (!RenderVoice(*clip, position, Step(*clip, pitch, outputRate), loop, out, frames, gain)) {
            playing = false;
            position = 0.0;
        }
    }
    for (AudioVoice& v : oneShots) {
        if (!v.active) continue;
        v.active = RenderVoice(*v.clip, v.position, Step(*v.clip, pitch, outputRate), false, out, frames,
                               gain * v.gain);
    }
}

} // namespace platform
