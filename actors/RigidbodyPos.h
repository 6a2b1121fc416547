// The rest pose of one physics part of the flag, recorded once, so the part can be put back in place.
#pragma once

#include <glm/vec3.hpp>

namespace platform {
class Node;
class Rigidbody;
} // namespace platform

class RigidbodyPos {
public:
    // Records the body's local position, local Euler angles and kinematic flag as they are now.
    explicit RigidbodyPos(platform::Rigidbody& body);

    // Puts the part back at its recorded local pose; physics is kept off it while it moves.
    void Restore() const;

    const glm::vec3& position() const { return m_position; }
    const glm::vec3& euler() const { return m_euler; }
    platform::Rigidbody* body() const { return m_body; }
    platform::Node* transform() const { return m_transform; }
    bool kinematic() const { return m_kinematic; }

private:
    glm::vec3 m_position;
    glm::vec3 m_euler;
    platform::Rigidbody* m_body;
    platform::Node* m_transform;
    bool m_kinematic;
};
