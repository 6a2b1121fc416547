// A collider's shape in world space (an oriented box or a sphere) and the point queries on it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Bounds.h"

namespace platform {

enum class ShapeKind { Box, Sphere };

struct CollisionShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    // Box: unit axes (the box's local x, y, z in world space) and the half size along each.
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 halfExtents{0.0f};
    // Sphere.
    float radius = 0.0f;

    static CollisionShape Box(const glm::vec3& center, const glm::quat& rotation,
                              const glm::vec3& halfExtents);
    static CollisionShape Sphere(const glm::vec3& center, float radius);

    Bounds bounds() const;
    // The point of the shape nearest p; p itself when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
    // First hit of the ray within maxDistance (direction must be unit length). A ray starting inside
    // hits at distance 0 with the normal opposing the direction.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                 glm::vec3& normal) const;
};

} // namespace platform
