// A particle effect played at a position: the turn, kill and coin splashes and the level's confetti.
#pragma once

#include <glm/vec3.hpp>

namespace platform {
class Node;
class ParticleSystem;
} // namespace platform

class ParticleEffect {
public:
    ParticleEffect() = default;
    // Implicit, so a field of this type takes the scene's particle system as it is.
    ParticleEffect(platform::ParticleSystem* system) : m_particleSystem(system) {} // NOLINT

    // Moves the system to `position` (world) and starts it.
    void Play(const glm::vec3& position);
    // The same move, then `amount` particles at once.
    void Emit(const glm::vec3& position, int amount);
    // Deactivates and reactivates the system's object, which stops it and removes its particles.
    void Reset();

    platform::ParticleSystem* particleSystem() const { return m_particleSystem; }
    bool cached() const { return m_cached; }

private:
    // The system's node, or null (logged once) when there is no system on a node.
    platform::Node* Transform();

    platform::ParticleSystem* m_particleSystem = nullptr;
    platform::Node* m_transform = nullptr;
    bool m_cached = false;
    bool m_missingLogged = false;
};
