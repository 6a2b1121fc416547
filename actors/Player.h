// The shape that slides along the path: its settings, its body and size, and the reset to alive and visible.
// The run issue adds falling, dying and the rewind.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

class Controller;

namespace platform {
class Node;
class ParticleSystem;
class Rigidbody;
} // namespace platform

class Player : public platform::Cloneable<Player, platform::Behaviour> {
public:
    struct PosData {
        glm::vec3 pos{0.0f};
        glm::vec3 euler{0.0f};
    };

    platform::Color color = platform::Color::WHITE;
    // Coins needed to unlock the shape whose template this is.
    int cost = 100;
    // The shape's picture in the carousel.
    std::string icon;
    // The visible body; hidden at death.
    platform::Node* mesh = nullptr;
    // Found by Init among the objects under the player; may stay null.
    platform::ParticleSystem* particleTrail = nullptr;
    // Parent of the mesh, squashed while jumping.
    platform::Node* meshContainer = nullptr;
    // Poses recorded during a fall, oldest first.
    std::vector<PosData> dropPositions;
    glm::vec3 deathPoint{0.0f};

    // Caches the controller, body and node, and measures meshSize from the box collider.
    void Init(Controller* controller);
    // Alive and visible again, on the path.
    void Prepare();

    void OnCloned(const platform::CloneMap& map) override;

    platform::Rigidbody* body() const { return m_body; }
    bool dead() const { return m_dead; }
    bool dropped() const { return m_dropped; }
    // Half-extents of the box collider's bounds, measured once by Init.
    const glm::vec3& meshSize() const { return m_meshSize; }
    platform::Node* cachedTransform() const { return m_transform; }
    Controller* controller() const { return m_controller; }

private:
    platform::Rigidbody* m_body = nullptr;
    platform::Node* m_transform = nullptr;
    Controller* m_controller = nullptr;
    glm::vec3 m_meshSize{0.0f};
    bool m_dead = false;
    bool m_dropped = false;
};
