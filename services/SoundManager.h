// Sound: music layers, the sliding loop and one-shot effects. For now it keeps their state without playing
// audio.
#pragma once

#include <array>
#include <vector>

#include "platform/scene/Behaviour.h"

// A sound effect or music clip, by name until the audio module provides clips.
struct SoundClip {
    const char* name = "";
};

class SoundManager : public platform::Cloneable<SoundManager, platform::Behaviour> {
public:
    static constexpr int LAYER_COUNT = 3;

    SoundClip buttonTap{"buttonTap"};
    SoundClip death{"death"};
    SoundClip fallIntoPit{"fallIntoPit"};
    SoundClip sliding{"sliding"};
    SoundClip coin1{"coin1"};
    SoundClip teleport{"teleport"};
    SoundClip turn{"turn"};
    SoundClip jump{"jump"};
    SoundClip coinAnimation{"coinAnimation"};
    std::vector<SoundClip> pillars{{"pillar0"}, {"pillar1"}, {"pillar2"}};
    // The volume FadeLayerIn brings a layer to.
    float layerVolume = 0.5f;

    // Starts the layers and the sliding loop, applies the saved mute setting.
    void Init();
    // Plays a clip once on the effect player at volume × the master volume.
    void Play(const SoundClip& clip, float volume);
    void PlaySlide();
    void PauseSlide();
    void FadeLayerIn(int layer, float speed);
    void FadeLayerOut(int layer, float speed);
    // Mutes or unmutes every player; volumes, positions and fades go on underneath.
    void Mute(bool mute);

    void Update() override;

    float volume() const { return m_volume; }
    bool initialised() const { return m_initialised; }
    bool muted() const { return m_muted; }
    bool slidePlaying() const { return m_slidePlaying; }
    float layerVolumeOf(int layer) const;
    int effectCount() const { return m_effectCount; }
    const char* lastEffect() const { return m_lastEffect; }
    float lastEffectVolume() const { return m_lastEffectVolume; }

private:
    void StartFade(int layer, float target, float speed);

    struct Layer {
        float volume = 0.0f;
        float target = 0.0f;
        float speed = 0.0f;
    };
    std::array<Layer, LAYER_COUNT> m_layers{};
    float m_volume = 1.0f;
    bool m_initialised = false;
    bool m_muted = false;
    bool m_slidePlaying = false;
    int m_effectCount = 0;
    const char* m_lastEffect = "";
    float m_lastEffectVolume = 0.0f;
};
