// A particle emitter component; for now it only keeps its play state and particle count for the game code.
#pragma once

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace platform {

class ParticleSystem : public Cloneable<ParticleSystem, Behaviour> {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    void Play() { m_isPlaying = true; }
    // Stops emitting; particles already out stay until Clear.
    void Stop() { m_isPlaying = false; }
    void Clear() { m_particleCount = 0; }
    // Emits that many particles at once, whether or not the system is playing.
    void Emit(int count) {
        if (count < 0) {
            LogWarning("ParticleSystem '%s': Emit(%d) ignored, the count must not be negative",
                       nodePtr() ? node().name().c_str() : "(detached)", count);
            return;
        }
        m_particleCount += count;
    }

    bool isPlaying() const { return m_isPlaying; }
    int particleCount() const { return m_particleCount; }

private:
    bool m_isPlaying = false;
    int m_particleCount = 0;
};

} // namespace platform
