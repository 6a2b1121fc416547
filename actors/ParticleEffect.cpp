// Playing, emitting and resetting an effect at a world position.
#include "actors/ParticleEffect.h"

#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"

platform::Node* ParticleEffect::Transform() {
    // Fetched before each use: the system may have been given a node since the last call.
    m_transform = m_particleSystem ? m_particleSystem->nodePtr() : nullptr;
    if (!m_transform && !m_missingLogged) {
        platform::LogError("ParticleEffect: no particle system on a node; the effect is skipped");
        m_missingLogged = true;
    }
    return m_transform;
}

void ParticleEffect::Play(const glm::vec3& position) {
    platform::Node* t = Transform();
    if (!t) return;
    t->SetPosition(position);
    m_particleSystem->Play();
}

void ParticleEffect::Emit(const glm::vec3& position, int amount) {
    platform::Node* t = Transform();
    if (!t) return;
    t->SetPosition(position);
    m_particleSystem->Emit(amount);
}

void ParticleEffect::Reset() {
    platform::Node* t = Transform();
    if (!t) return;
    t->SetActive(false);
    t->SetActive(true);
}
