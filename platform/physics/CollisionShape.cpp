// World shapes: construction, bounds, nearest points and ray hits for oriented boxes and spheres.
#include "platform/physics/CollisionShape.h"

#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

namespace platform {

// Builds world-space boxes and spheres and answers bounds, nearest-point and ray queries on them.
// Box queries project onto the shape's three axes and work per axis, which is right only while
// those axes are unit length and perpendicular. The factories take absolute sizes, so the
// comparisons against halfExtents and radius can count on values that are not negative.
CollisionShape CollisionShape::Box(const glm::vec3& center, const glm::quat& rotation,
                                   const glm::vec3& halfExtents) {
    CollisionShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.axes[0] = rotation * glm::vec3(1, 0, 0);
    s.axes[1] = rotation * glm::vec3(0, 1, 0);
    s.axes[2] = rotation * glm::vec3(0, 0, 1);
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

CollisionShape CollisionShape::Sphere(const glm::vec3& center, float radius) {
    CollisionShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

Bounds CollisionShape::bounds() const {
    if (kind == ShapeKind::Sphere) return Bounds{center, glm::vec3(radius)};
    glm::vec3 e(0.0f);
    // Each axis adds its reach along world x, y and z. A box of half size 1 turned 45 degrees
    // about z gets 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
    for (int i = 0; i < 3; ++i)
        e += glm::abs(axes[i]) * halfExtents[i];
    return Bounds{center, e};
}

glm::vec3 CollisionShape::ClosestPoint(const glm::vec3& p) const {
    const glm::vec3 d = p - center;
    if (kind == ShapeKind::Sphere) {
        const float len = glm::length(d);
        if (len <= radius) return p;
        // Here len is greater than radius, so with a radius of zero or more the division cannot be
        // by zero.
        return center + d * (radius / len);
    }
    glm::vec3 q = center;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float t = glm::dot(d, axes[i]);
        if (t > halfExtents[i] || t < -halfExtents[i]) {
            t = t > 0.0f ? halfExtents[i] : -halfExtents[i];
            inside = false;
        }
        q += axes[i] * t;
    }
    // Returning p itself avoids the rounding error of rebuilding it from its projections.
    return inside ? p : q;
}

bool CollisionShape::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             float& distance, glm::vec3& normal) const {
    const glm::vec3 m = origin - center;
    if (kind == ShapeKind::Sphere) {
        const float b = glm::dot(m, direction);
        const float c = glm::dot(m, m) - radius * radius;
        if (c <= 0.0f) {
            distance = 0.0f;
            normal = -direction;
            return true;
        }
        // The origin is outside by now, so a positive b means the ray is heading away from the
        // centre.
        if (b > 0.0f) return false;
        const float disc = b * b - c;
        if (disc < 0.0f) return false;
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t;
        normal = glm::normalize(origin + direction * t - center);
        return true;
    }
    // Slabs in the box's own axes.
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(m, axes[i]);
        const float d = glm::dot(direction, axes[i]);
        const float h = halfExtents[i];
        // A ray parallel to this slab never crosses its faces. It misses if it starts outside
        // them; otherwise the slab sets no limit, and skipping it avoids dividing by almost zero.
        if (std::fabs(d) < 1e-8f) {
            if (o > h || o < -h) return false;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        // The latest entry over the three slabs is where the ray meets the box. With o = -3, d = 1
        // and h = 1 the slab spans 2 to 4, and the entry normal is -axis.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = d > 0.0f ? -1.0f : 1.0f;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    if (tExit < 0.0f) return false;
    if (tEnter <= 0.0f || enterAxis < 0) {
        distance = 0.0f;
        normal = -direction;
        return true;
    }
    if (tEnter > maxDistance) return false;
    distance = tEnter;
    normal = axes[enterAxis] * enterSign;
    return true;
}

} // namespace platform
