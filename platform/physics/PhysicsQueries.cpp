// Scene queries against the registered colliders: overlap of a sphere or a box, and the nearest ray hit.
// They read each collider's current pose, so they see what code moved since the last step.
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTest.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

// Answers overlap and ray queries by walking the world's registered colliders one after another.
// The public calls turn away non-finite input first, then the two overlaps build a probe shape and
// share Query, while Raycast keeps its own loop for the nearest hit. Layer and trigger filters run
// before any shape is computed. Results are plain pointers to registered colliders, so they are
// good only while those colliders live.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

int PhysicsWorld::Query(const CollisionShape& probe, LayerMask mask, Collider** buffer, int capacity,
                        bool includeTriggers, const char* what) const {
    if (capacity <= 0 || !buffer) {
        // A capacity of zero is a quiet request for nothing, even with a null buffer; a negative
        // capacity or a missing buffer is logged.
        if (capacity < 0 || (capacity > 0 && !buffer))
            LogError("PhysicsWorld::%s: no room for results (buffer %p, capacity %d)", what,
                     static_cast<void*>(buffer), capacity);
        return 0;
    }
    const Bounds probeBounds = probe.bounds();
    int found = 0;
    for (Collider* c : m_colliders) {
        // The layer first: it rules out most colliders without touching their pose.
        if (!mask.Contains(c->node().layer())) continue;
        if (c->isTrigger && !includeTriggers) continue;
        // The cheap box test comes before the exact one. Both use the collider's kept shape, so
        // the pose is worked out at most once here.
        if (!c->bounds().Intersects(probeBounds)) continue;
        if (!ContactTest::Overlap(probe, c->WorldShape())) continue;
        buffer[found++] = c;
        // Results come in list order, not by distance, so a full buffer may leave out nearer
        // colliders.
        if (found == capacity) break;
    }
    return found;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, Collider** buffer,
                                int capacity, bool includeTriggers) const {
    // Writing the test as !(radius >= 0) also catches NaN, which fails every comparison.
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !Finite(center)) {
        LogWarning("PhysicsWorld::OverlapSphere: bad sphere (radius %g); nothing found",
                   static_cast<double>(radius));
        return 0;
    }
    return Query(CollisionShape::Sphere(center, radius), mask, buffer, capacity, includeTriggers,
                 "OverlapSphere");
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             LayerMask mask, Collider** buffer, int capacity, bool includeTriggers) const {
    if (!Finite(center) || !Finite(halfExtents)) {
        LogWarning("PhysicsWorld::OverlapBox: bad box; nothing found");
        return 0;
    }
    // Box needs a unit rotation to get unit axes. A quaternion of (0, 0, 0, 2) is scaled to the
    // identity, and one with zero or non-finite length is replaced by it.
    const float len = glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
    const glm::quat q = len > 0.0f && std::isfinite(len) ? rotation / len : glm::quat(1, 0, 0, 0);
    return Query(CollisionShape::Box(center, q, halfExtents), mask, buffer, capacity, includeTriggers,
                 "OverlapBox");
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask mask, RaycastHit* hit, bool includeTriggers) const {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !Finite(origin) || std::isnan(maxDistance)) {
        LogWarning("PhysicsWorld::Raycast: bad ray; nothing hit");
        return false;
    }
    // An infinite maxDistance passes the checks and means a ray without end.
    if (maxDistance < 0.0f) return false;
    const glm::vec3 dir = direction / len;
    Collider* best = nullptr;
    // The best distance so far is passed as the limit for the next shape, so each hit shortens the
    // ray. After a hit at 5, a collider at 8 is turned down inside its own Raycast.
    float bestDistance = maxDistance;
    glm::vec3 bestNormal(0.0f);
    for (Collider* c : m_colliders) {
        if (!mask.Contains(c->node().layer())) continue;
        if (c->isTrigger && !includeTriggers) continue;
        float distance = 0.0f;
        glm::vec3 normal(0.0f);
        if (!c->WorldShape().Raycast(origin, dir, bestDistance, distance, normal)) continue;
        // A shape exactly at the limit still reports a hit, so this keeps the earlier collider on
        // a tie. With no hit yet, one exactly at maxDistance counts.
        if (best && distance >= bestDistance) continue;
        best = c;
        bestDistance = distance;
        bestNormal = normal;
    }
    if (!best) return false;
    if (hit) *hit = RaycastHit{best, origin + dir * bestDistance, bestNormal, bestDistance};
    return true;
}

} // namespace platform
