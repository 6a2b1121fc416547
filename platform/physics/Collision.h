// What OnCollisionEnter receives: the other collider and where and how the two met.
#pragma once

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Rigidbody;

struct Collision {
    // The other collider and its body (null for a static collider).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // World point of the contact.
    glm::vec3 point{0.0f};
    // Unit normal pointing from the other collider toward the receiver.
    glm::vec3 normal{0.0f};
    // The other's velocity minus the receiver's, just before the contact was resolved.
    glm::vec3 relativeVelocity{0.0f};
};

} // namespace platform
