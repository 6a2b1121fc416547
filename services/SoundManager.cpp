// Sound state: the slide loop, mute, layer fades in scaled time and the last effect asked for.
#include "services/SoundManager.h"

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "services/CallLog.h"

void SoundManager::Init() {
    CallLog::Record("SoundManager.Init");
    m_initialised = true;
    m_slidePlaying = true;
    m_muted = Game::userData().mute;
    m_layers = {};
    m_layers[0].volume = m_layers[0].target = 1.0f;
    m_volume = 1.0f;
}

void SoundManager::Play(const SoundClip& clip, float volume) {
    ++m_effectCount;
    m_lastEffect = clip.name;
    m_lastEffectVolume = volume * m_volume;
    CallLog::Record("SoundManager.Play(%s)", clip.name);
}

void SoundManager::PlaySlide() {
    m_slidePlaying = true;
    CallLog::Record("SoundManager.PlaySlide");
}

void SoundManager::PauseSlide() {
    m_slidePlaying = false;
    CallLog::Record("SoundManager.PauseSlide");
}

void SoundManager::FadeLayerIn(int layer, float speed) {
    StartFade(layer, layerVolume, speed);
}

void SoundManager::FadeLayerOut(int layer, float speed) {
    StartFade(layer, 0.0f, speed);
}

void SoundManager::StartFade(int layer, float target, float speed) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        platform::LogWarning("SoundManager: no music layer %d; the fade is skipped", layer);
        return;
    }
    m_layers[layer].target = target;
    m_layers[layer].speed = speed;
    CallLog::Record("SoundManager.Fade(%d)", layer);
}

void SoundManager::Mute(bool mute) {
    m_muted = mute;
    CallLog::Record("SoundManager.Mute(%s)", mute ? "true" : "false");
}

void SoundManager::Update() {
    const float dt = engine().clock().deltaTime();
    for (Layer& layer : m_layers)
        if (layer.volume != layer.target)
            layer.volume = platform::MoveTowards(layer.volume, layer.target, layer.speed * dt);
}

float SoundManager::layerVolumeOf(int layer) const {
    return layer >= 0 && layer < LAYER_COUNT ? m_layers[layer].volume : 0.0f;
}
