// The players on the listener's node, the start-up of the music and the slide, effects, fades and mute.
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "services/CallLog.h"
#include "services/SoundBank.h"

// Turns a bank's clips into players on one node and routes each sound request to them. Init reads
// the layer and slide clips as it makes the players, so UseBank has to come first; requests made
// before Init are not heard. From then on the layers and the slide keep looping, and only volume,
// pause and mute change what is heard of them. Fades are routines that move a layer's volume frame
// by frame. The copy constructor carries over clips, volumes, listener and audio system, while
// players, flags and effect records start at their defaults.
SoundManager::SoundManager(const SoundManager& other)
    : Cloneable(other), soundLayers(other.soundLayers), buttonTap(other.buttonTap), death(other.death),
      fallIntoPit(other.fallIntoPit), sliding(other.sliding), coin1(other.coin1), teleport(other.teleport),
      turn(other.turn), pillars(other.pillars), jump(other.jump), coinAnimation(other.coinAnimation),
      layerVolume(other.layerVolume), m_volume(other.m_volume), listener(other.listener),
      audioSystem(other.audioSystem) {}

// Stores the addresses of the bank's clips, so growing the bank's vectors afterwards would leave
// them dangling. Called after Init, it does not touch the layer and slide players, which keep the
// clip StartLoop gave them.
void SoundManager::UseBank(const SoundBank& bank) {
    // Clearing first makes a second call replace the layers; appending 3 to 3 would have Init make
    // 6 players.
    soundLayers.clear();
    for (const platform::AudioClip& layer : bank.soundLayers)
        soundLayers.push_back(&layer);
    buttonTap = &bank.buttonTap;
    death = &bank.death;
    fallIntoPit = &bank.fallIntoPit;
    sliding = &bank.sliding;
    coin1 = &bank.coin1;
    teleport = &bank.teleport;
    turn = &bank.turn;
    pillars.clear();
    for (const platform::AudioClip& pillar : bank.pillars)
        pillars.push_back(&pillar);
    jump = &bank.jump;
    coinAnimation = &bank.coinAnimation;
}

// Tries the set listener, then the main camera's node, then this manager's own node. The last may
// be null, which Init has to check.
platform::Node* SoundManager::ListenerNode() {
    if (listener) return listener;
    if (platform::Camera::main && platform::Camera::main->nodePtr()) return platform::Camera::main->nodePtr();
    platform::LogWarning("SoundManager: there is no main camera; the players go on the sound's own node");
    return nodePtr();
}

// Uses audioSystem as it is at this moment, so it has to be set before Init.
platform::AudioSource* SoundManager::AddPlayer(platform::Node& holder) {
    return holder.AddComponent<platform::AudioSource>(audioSystem);
}

// Returns a player even when the clip is null: soundLayersSources then keeps the same indices as
// soundLayers, and a missing layer 1 does not shift layer 2.
platform::AudioSource* SoundManager::StartLoop(platform::Node& holder, SoundClip clip, const char* what) {
    platform::AudioSource* player = AddPlayer(holder);
    player->SetClip(clip);
    player->SetLoop(true);
    if (clip)
        player->Play();
    else
        platform::LogError("SoundManager: %s has no clip; it stays silent", what);
    return player;
}

void SoundManager::Init(bool muted) {
    CallLog::Record("SoundManager.Init");
    // A second run would put another set of players on the node while the first layers went on
    // looping with no pointer left to them.
    if (m_initialised) {
        platform::LogWarning("SoundManager: Init runs once; the players are already made");
        return;
    }
    // Looked up before anything is created, so a failure here leaves m_initialised false and Init
    // can be called again later.
    platform::Node* holder = ListenerNode();
    if (!holder) {
        platform::LogError("SoundManager: Init on a manager that is on no node; there is no sound");
        return;
    }
    // This player gets no clip until PlayMusic; the layers have players of their own.
    m_musicSource = AddPlayer(*holder);
    m_effectSource = AddPlayer(*holder);

    // Started one after another within this frame, so every layer sits at the same position from now on.
    if (soundLayers.size() < static_cast<std::size_t>(LAYER_COUNT))
        platform::LogError("SoundManager: the music has %d layers, it needs %d; the missing ones stay silent",
                           static_cast<int>(soundLayers.size()), LAYER_COUNT);
    soundLayersSources.clear();
    soundLayersSources.reserve(soundLayers.size());
    for (SoundClip clip : soundLayers)
        soundLayersSources.push_back(StartLoop(*holder, clip, "a music layer"));

    m_slideSource = StartLoop(*holder, sliding, "the sliding loop");
    m_slideStarted = true;

    // Mute reaches only players that exist, so it comes after the last one is made.
    Mute(muted);

    // Only the beat is heard at first. The other layers run at volume 0 rather than stopped, so a
    // later fade brings them in on the beat.
    for (std::size_t i = 0; i < soundLayersSources.size(); ++i)
        soundLayersSources[i]->SetVolume(i == 0 ? 1.0f : 0.0f);
    // Discards a SetVolume made before Init: 0.5 set earlier becomes 1 here.
    m_volume = 1.0f;
    m_initialised = true;
}

// A null clip returns before the counters, leaving the last effect as it was; a real clip is
// counted and recorded even when there is no player yet.
void SoundManager::Play(SoundClip clip, float volume) {
    CallLog::Record("SoundManager.Play(%s)", clip ? clip->name().c_str() : "none");
    if (!clip) {
        // Once is enough: a game set up without its clips would say it on every coin.
        if (!m_warnedNoClip) platform::LogWarning("SoundManager: Play of no clip does nothing (said once)");
        m_warnedNoClip = true;
        return;
    }
    ++m_effectCount;
    // Keeps a pointer and not a copy, so lastEffect() is good only as long as the string it points
    // into.
    m_lastEffect = clip->name().c_str();
    // Volume 0.8 at master 0.5 is recorded and played as 0.4.
    m_lastEffectVolume = volume * m_volume;
    if (!m_effectSource) {
        platform::LogWarning("SoundManager: '%s' asked for before Init is not heard", m_lastEffect);
        return;
    }
    m_effectSource->PlayOneShot(*clip, m_lastEffectVolume);
}

void SoundManager::PlayMusic(SoundClip clip, float volume) {
    CallLog::Record("SoundManager.PlayMusic(%s)", clip ? clip->name().c_str() : "none");
    if (!m_musicSource) {
        platform::LogWarning("SoundManager: PlayMusic before Init does nothing");
        return;
    }
    if (!clip) {
        platform::LogWarning("SoundManager: PlayMusic of no clip does nothing");
        return;
    }
    m_musicSource->SetClip(clip);
    // The product is taken once, here; a later SetVolume does not reach music already playing.
    m_musicSource->SetVolume(volume * m_volume);
    m_musicSource->SetLoop(true);
    m_musicSource->Play();
}

void SoundManager::PlaySlide() {
    CallLog::Record("SoundManager.PlaySlide");
    if (!m_slideSource) {
        platform::LogWarning("SoundManager: PlaySlide before Init does nothing");
        return;
    }
    // Comes before the test below, so a paused loop goes on from its position and is then found
    // playing; calling Play first would restart it.
    m_slideSource->UnPause();
    // Never started, or stopped from outside: start it from the beginning rather than stay silent.
    if (m_slideSource->attached() && !m_slideSource->isPlaying() && m_slideSource->clip())
        m_slideSource->Play();
    m_slideStarted = true;
}

void SoundManager::PauseSlide() {
    CallLog::Record("SoundManager.PauseSlide");
    if (m_slideSource) m_slideSource->Pause();
}

// An attached player is asked directly. An unattached one is judged by the requests: true after
// Init, false after PauseSlide, true again after PlaySlide.
bool SoundManager::slidePlaying() const {
    if (!m_slideSource) return false;
    if (m_slideSource->attached()) return m_slideSource->isPlaying();
    return m_slideStarted && !m_slideSource->isPaused();
}

// The target is layerVolume as it is now; changing it later does not redirect a running fade. From
// 0 to 0.5 at speed 0.25 takes 2 seconds.
void SoundManager::FadeLayerIn(int layer, float speed) {
    StartFade(layer, layerVolume, speed);
}

// The layer keeps looping at 0, so it can be faded in again in step with the others.
void SoundManager::FadeLayerOut(int layer, float speed) {
    StartFade(layer, 0.0f, speed);
}

// Before Init the player list is empty, so every layer number is refused here.
void SoundManager::StartFade(int layer, float target, float speed) {
    CallLog::Record("SoundManager.Fade(%d)", layer);
    if (layer < 0 || layer >= static_cast<int>(soundLayersSources.size())) {
        platform::LogWarning("SoundManager: there is no music layer %d; the fade is skipped", layer);
        return;
    }
    // Zero speed would never move the volume and a negative one would move it away from the
    // target. NaN passes the <= comparison, hence isfinite.
    if (!std::isfinite(speed) || speed <= 0.0f) {
        platform::LogWarning("SoundManager: a fade of layer %d at speed %g would never end; it is skipped",
                             layer, static_cast<double>(speed));
        return;
    }
    // A player's volume stays in [0, 1]; a target outside would keep the fade running for ever.
    if (!std::isfinite(target) || target < 0.0f || target > 1.0f) {
        platform::LogWarning("SoundManager: fade target %g is outside [0, 1]; it is clamped",
                             static_cast<double>(target));
        // 1.5 becomes 1 and -0.2 becomes 0; NaN and both infinities become 0, since clamp would
        // let NaN through.
        target = std::isfinite(target) ? std::clamp(target, 0.0f, 1.0f) : 0.0f;
    }
    StartRoutine(Fade(soundLayersSources[static_cast<std::size_t>(layer)], target, speed, &engine().clock()));
}

// The exact comparison ends the loop because MoveTowards stops on the target instead of passing
// it: toward 0.5 at speed 1 with 0.2 s frames the volume goes 0.2, 0.4, 0.5. The player must
// outlive the routine, which holds a bare pointer.
platform::Routine SoundManager::Fade(platform::AudioSource* layer, float target, float speed,
                                     const platform::Clock* clock) {
    // The first step comes with the next frame, so a fade takes exactly distance / speed of game time.
    while (layer->volume() != target) {
        co_await platform::NextFrame{};
        // The frame time is read anew at each step, so while the game clock stands still the fade
        // waits without ending.
        layer->SetVolume(platform::MoveTowards(layer->volume(), target, speed * clock->deltaTime()));
    }
}

// Before Init this only stores the flag, and Init then replaces it with its own argument.
void SoundManager::Mute(bool mute) {
    CallLog::Record("SoundManager.Mute(%s)", mute ? "true" : "false");
    m_muted = mute;
    if (m_musicSource) m_musicSource->SetMute(mute);
    if (m_effectSource) m_effectSource->SetMute(mute);
    if (m_slideSource) m_slideSource->SetMute(mute);
    for (platform::AudioSource* layer : soundLayersSources)
        layer->SetMute(mute);
}

// Zero is accepted and there is no upper limit. The new factor counts from the next Play or
// PlayMusic; layer volumes do not use it.
void SoundManager::SetVolume(float volume) {
    if (!std::isfinite(volume) || volume < 0.0f) {
        platform::LogWarning("SoundManager: master volume %g is not usable; it stays %g",
                             static_cast<double>(volume), static_cast<double>(m_volume));
        return;
    }
    m_volume = volume;
}

// An unknown layer gives 0, the same as a silent one.
float SoundManager::layerVolumeOf(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(soundLayersSources.size())) return 0.0f;
    return soundLayersSources[static_cast<std::size_t>(layer)]->volume();
}
