// Narrow phase between two world shapes: plain overlap, and contact normal, depth and point.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/CollisionShape.h"

namespace platform {

struct ContactResult {
    // Unit normal that pushes a out of b, and how far a must move along it (negative: a gap).
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
    glm::vec3 point{0.0f};
};

class ContactTest {
public:
    // Touching shapes overlap.
    static bool Overlap(const CollisionShape& a, const CollisionShape& b);
    // Contact when the shapes are no further apart than tolerance. motionA is how far a moved relative to
    // b in this step: a deep overlap is resolved back out of the side a came from, not the nearest one.
    static bool Contact(const CollisionShape& a, const CollisionShape& b, const glm::vec3& motionA,
                        float tolerance, ContactResult& out);

private:
    static bool SphereSphere(const CollisionShape& a, const CollisionShape& b, const glm::vec3& motionA,
                             float tolerance, ContactResult& out);
    // a is the sphere; the normal pushes the sphere out of the box.
    static bool SphereBox(const CollisionShape& sphere, const CollisionShape& box,
                          const glm::vec3& motionSphere, float tolerance, ContactResult& out);
    static bool BoxBox(const CollisionShape& a, const CollisionShape& b, const glm::vec3& motionA,
                       float tolerance, ContactResult& out);
};

} // namespace platform
