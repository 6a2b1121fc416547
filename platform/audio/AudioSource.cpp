// The player component: settings and commands, forwarded to its slot in the audio system.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

namespace platform {

// Forwards settings and commands to an AudioPlayback reached through State: the system's slot
// while the source has one, its own m_detached otherwise. Join takes the slot on construction and
// copying, and the destructor gives it back. Settings can still be changed without a system, but
// Play and PlayOneShot then do nothing.
AudioSource::AudioSource(AudioSystem* system) {
    Join(system ? system : AudioSystem::Current());
}

// The copy joins the original's system if it has one, and takes over settings only, not the
// playing state, position or one-shots.
AudioSource::AudioSource(const AudioSource& other) : Cloneable(other) {
    Join(other.m_system ? other.m_system : AudioSystem::Current());
    State().CopySettings(other.State());
}

AudioSource::~AudioSource() {
    if (m_system) m_system->Release(m_slot);
}

void AudioSource::Join(AudioSystem* system) {
    if (!system) {
        LogWarning("audio: a source was made with no audio system; it stays silent");
        return;
    }
    m_slot = system->Acquire(this);
    // The system is stored only with a valid slot, so a non-null m_system means that m_slot can be
    // used; State and the destructor rely on this.
    if (m_slot >= 0) m_system = system;
}

void AudioSource::OnSystemGone() {
    // The state must be copied out before the two members are cleared, because State reads the
    // slot through them. Clearing m_system also keeps the destructor from releasing a slot of a
    // system that is gone.
    m_detached = State();
    m_detached.playing = false;
    m_system = nullptr;
    m_slot = -1;
}

AudioPlayback& AudioSource::State() {
    return m_system ? m_system->Playback(m_slot) : m_detached;
}

const AudioPlayback& AudioSource::State() const {
    return m_system ? m_system->Playback(m_slot) : m_detached;
}

void AudioSource::SetClip(const AudioClip* clip) {
    AudioPlayback& s = State();
    // Setting the same clip again does not interrupt it. A different clip stops and rewinds the
    // voice, since the position counts frames of the old clip; one-shots go on.
    if (s.clip == clip) return;
    s.clip = clip;
    s.playing = false;
    s.paused = false;
    s.position = 0.0;
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        LogWarning("audio: a source volume is not a number; it stays %g",
                   static_cast<double>(State().volume));
        return;
    }
    State().volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        LogWarning("audio: a source pitch is not a number; it stays %g", static_cast<double>(State().pitch));
        return;
    }
    // Pitch must not be negative: RenderVoice handles running past the clip's end only, and a
    // position below 0 would index before the samples. At 0 the voice holds its place.
    State().pitch = std::clamp(pitch, 0.0f, 4.0f);
}

void AudioSource::Play() {
    // A source no system advances would claim to play forever; it already warned when it was made.
    if (!m_system) return;
    AudioPlayback& s = State();
    if (!s.clip || s.clip->empty()) {
        LogWarning("audio: Play on a source with no clip does nothing");
        return;
    }
    s.Play();
}

float AudioSource::time() const {
    const AudioPlayback& s = State();
    return s.clip ? static_cast<float>(s.position / s.clip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    AudioPlayback& s = State();
    if (!s.clip || s.clip->empty()) {
        LogWarning("audio: setting the time of a source with no clip does nothing");
        return;
    }
    if (!std::isfinite(seconds)) {
        LogWarning("audio: a source time is not a number; the position stays");
        return;
    }
    const double frame = static_cast<double>(seconds) * s.clip->frequency();
    // The last valid position is the last frame, not the length: 44100 frames allow up to 44099.
    // The empty clip was turned away above, so this is at least 0, as the clamp needs.
    const double last = s.clip->samples() - 1;
    if (frame < 0.0 || frame > last)
        LogWarning("audio: time %g lies outside '%s' (%g s); it is clamped", static_cast<double>(seconds),
                   s.clip->name().c_str(), static_cast<double>(s.clip->length()));
    s.position = std::clamp(frame, 0.0, last);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!m_system) return;
    if (clip.empty()) {
        LogWarning("audio: PlayOneShot of the empty clip '%s' does nothing", clip.name().c_str());
        return;
    }
    if (!std::isfinite(volumeScale) || volumeScale < 0.0f) {
        LogWarning("audio: one-shot volume %g of '%s' is not usable; 1 is used",
                   static_cast<double>(volumeScale), clip.name().c_str());
        // Scales above 1 are kept as they are.
        volumeScale = 1.0f;
    }
    // The voice keeps a pointer to the clip, so the clip must outlive the one-shot.
    State().PlayOneShot(clip, volumeScale);
}

} // namespace platform
