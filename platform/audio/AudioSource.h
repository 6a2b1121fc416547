// A sound player on a node: one clip that plays, pauses, loops and stops, plus overlapping one-shots.
#pragma once

#include "platform/audio/AudioPlayback.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSystem;

// The playback itself lives in the audio system, which advances it every frame by real time. A clip must
// outlive the sources that play it (the game's clips are made at start-up and kept for the whole run).
class AudioSource : public Cloneable<AudioSource, Component> {
public:
    // Joins `system`, or the current one when null. With no system, or none with a free slot, the source
    // logs once and stays silent: settings are kept, Play and PlayOneShot do nothing, every call is safe.
    explicit AudioSource(AudioSystem* system = nullptr);
    // A template copy: the same settings, not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClip* clip() const { return State().clip; }
    // A new clip stops the old one.
    void SetClip(const AudioClip* clip);
    bool loop() const { return State().loop; }
    void SetLoop(bool loop) { State().loop = loop; }
    float volume() const { return State().volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    bool mute() const { return State().mute; }
    // Only what is heard changes: positions go on.
    void SetMute(bool mute) { State().mute = mute; }
    float pitch() const { return State().pitch; }
    // Playback speed, clamped to [0, 4]; it shifts the pitch and the time alike.
    void SetPitch(float pitch);

    // Plays the clip from the start.
    void Play();
    // Holds the clip and the one-shots where they are.
    void Pause() { State().Pause(); }
    void UnPause() { State().UnPause(); }
    // Stops the clip (back to the start) and every one-shot.
    void Stop() { State().Stop(); }
    // The clip is playing (not paused, not stopped, not ended).
    bool isPlaying() const { return State().playing && !State().paused; }
    bool isPaused() const { return State().paused; }

    // The clip's position in seconds.
    float time() const;
    // Moves the clip to `seconds`, clamped into the clip.
    void SetTime(float seconds);
    // The clip's position in sample frames.
    int timeSamples() const { return static_cast<int>(State().position); }

    // Plays `clip` once at volume × `volumeScale`, over whatever else this source plays. Up to
    // AudioPlayback::ONE_SHOT_VOICES overlap; past that the oldest is cut.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    int playingOneShots() const { return State().PlayingOneShots(); }

    // Joined to a system that advances it.
    bool attached() const { return m_system != nullptr; }

private:
    friend class AudioSystem;
    void Join(AudioSystem* system);
    // The system is going away: keep the settings here.
    void OnSystemGone();
    AudioPlayback& State();
    const AudioPlayback& State() const;

    AudioSystem* m_system = nullptr;
    int m_slot = -1;
    // Holds the settings while no system advances this source.
    AudioPlayback m_detached;
};

} // namespace platform
