// Sound: the music layers that loop together and fade with the run, the sliding loop and one-shot effects.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

namespace platform {
class AudioSource;
class AudioSystem;
class Clock;
class Node;
} // namespace platform

struct SoundBank;

// How the game names a clip it asks for: a clip of the sound bank, or null for none.
using SoundClip = const platform::AudioClip*;

// Every player sits on the listener's node (the main camera's), so no sound is positional. The players keep
// running in real time whatever the game clock does; only the fades follow the game's scaled time.
class SoundManager : public platform::Cloneable<SoundManager, platform::Behaviour> {
public:
    static constexpr int LAYER_COUNT = 3;

    SoundManager() = default;
    // A copy takes the settings only: players belong to the manager that made them.
    SoundManager(const SoundManager& other);

private:
    platform::AudioSource* m_musicSource = nullptr;
    platform::AudioSource* m_effectSource = nullptr;

public:
    // The music layers, at least LAYER_COUNT: layer 0 the beat, 1 and 2 faded in as the run grows.
    std::vector<SoundClip> soundLayers;
    SoundClip buttonTap = nullptr;
    SoundClip death = nullptr;
    SoundClip fallIntoPit = nullptr;
    SoundClip sliding = nullptr;
    SoundClip coin1 = nullptr;
    SoundClip teleport = nullptr;
    SoundClip turn = nullptr;
    std::vector<SoundClip> pillars;
    SoundClip jump = nullptr;
    SoundClip coinAnimation = nullptr;
    // The volume FadeLayerIn brings a layer to.
    float layerVolume = 0.5f;

private:
    float m_volume = 1.0f;

public:
    // One looping player per music layer, same index; made by Init.
    std::vector<platform::AudioSource*> soundLayersSources;

private:
    platform::AudioSource* m_slideSource = nullptr;

public:
    // Where Init puts the players; null: the node of platform::Camera::main.
    platform::Node* listener = nullptr;
    // The system the players join; null: platform::AudioSystem::Current().
    platform::AudioSystem* audioSystem = nullptr;

    // Takes every clip from `bank`, which must outlive this manager's players.
    void UseBank(const SoundBank& bank);

    // Creates the players, starts the layers and the sliding loop together, applies the player's saved
    // mute setting.
    void Init(bool muted);
    // Plays `clip` once on the effect player at `volume` × the master volume; effects overlap.
    void Play(SoundClip clip, float volume);
    // Loops `clip` on the music player from its start at `volume` × the master volume.
    void PlayMusic(SoundClip clip, float volume);
    // Resumes the sliding loop where it paused (starts it if it never played).
    void PlaySlide();
    void PauseSlide();
    // Fades a layer to layerVolume / to 0 by at most `speed` × the scaled frame time per frame. Fades already
    // running on the layer go on, each toward its own target.
    void FadeLayerIn(int layer, float speed);
    void FadeLayerOut(int layer, float speed);
    // Mutes or unmutes every player; volumes, positions and fades go on underneath.
    void Mute(bool mute);

    // The master factor for effects and music; 1 after Init.
    float volume() const { return m_volume; }
    void SetVolume(float volume);

    bool initialised() const { return m_initialised; }
    bool muted() const { return m_muted; }
    // The sliding loop runs (started and not paused). Without an audio system it tells what was asked.
    bool slidePlaying() const;
    float layerVolumeOf(int layer) const;
    platform::AudioSource* musicSource() const { return m_musicSource; }
    platform::AudioSource* effectSource() const { return m_effectSource; }
    platform::AudioSource* slideSource() const { return m_slideSource; }
    // The effects asked for since start-up, whether or not a device plays them.
    int effectCount() const { return m_effectCount; }
    const char* lastEffect() const { return m_lastEffect; }
    float lastEffectVolume() const { return m_lastEffectVolume; }

private:
    platform::Node* ListenerNode();
    platform::AudioSource* AddPlayer(platform::Node& holder);
    platform::AudioSource* StartLoop(platform::Node& holder, SoundClip clip, const char* what);
    void StartFade(int layer, float target, float speed);
    static platform::Routine Fade(platform::AudioSource* layer, float target, float speed,
                                  const platform::Clock* clock);

    bool m_initialised = false;
    bool m_muted = false;
    // Whether the slide was ever started, so PlaySlide knows to resume rather than start.
    bool m_slideStarted = false;
    bool m_warnedNoClip = false;
    int m_effectCount = 0;
    const char* m_lastEffect = "";
    float m_lastEffectVolume = 0.0f;
};
