// Narrow phase: sphere-sphere, sphere-box and box-box (separating axes) overlap and contact.
#include "platform/physics/ContactTest.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace platform {
namespace {

constexpr float TINY = 1e-6f;
// Edge-edge axes win only when clearly shallower, so a box resting on a face keeps the face normal.
constexpr float EDGE_AXIS_BIAS = 1.05f;

float ProjectedRadius(const CollisionShape& box, const glm::vec3& axis) {
    return box.halfExtents.x * std::fabs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::fabs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::fabs(glm::dot(box.axes[2], axis));
}

bool InsideBox(const CollisionShape& box, const glm::vec3& p, float slack) {
    const glm::vec3 d = p - box.center;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(glm::dot(d, box.axes[i])) > box.halfExtents[i] + slack) return false;
    return true;
}

// Where two boxes meet: the corners of each that lie in the other, averaged.
glm::vec3 BoxBoxPoint(const CollisionShape& a, const CollisionShape& b, float slack) {
    glm::vec3 sum(0.0f);
    int count = 0;
    const CollisionShape* boxes[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        const CollisionShape& from = *boxes[k];
        const CollisionShape& into = *boxes[1 - k];
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 p = from.center;
            for (int i = 0; i < 3; ++i)
                p += from.axes[i] * (((corner >> i) & 1) ? from.halfExtents[i] : -from.halfExtents[i]);
            if (InsideBox(into, p, slack)) {
                sum += p;
                ++count;
            }
        }
    }
    if (count > 0) return sum / static_cast<float>(count);
    // Edge against edge: between the nearest points of each box to the other's centre.
    return (a.ClosestPoint(b.center) + b.ClosestPoint(a.center)) * 0.5f;
}

} // namespace

bool ContactTest::Overlap(const CollisionShape& a, const CollisionShape& b) {
    ContactResult unused;
    return Contact(a, b, glm::vec3(0.0f), 0.0f, unused);
}

bool ContactTest::Contact(const CollisionShape& a, const CollisionShape& b, const glm::vec3& motionA,
                          float tolerance, ContactResult& out) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere)
        return SphereSphere(a, b, motionA, tolerance, out);
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBox(a, b, motionA, tolerance, out);
    if (a.kind == ShapeKind::Sphere) return SphereBox(a, b, motionA, tolerance, out);
    // Box against sphere: solve it the other way round and turn the normal.
    if (!SphereBox(b, a, -motionA, tolerance, out)) return false;
    out.normal = -out.normal;
    return true;
}

bool ContactTest::SphereSphere(const CollisionShape& a, const CollisionShape& b, const glm::vec3& motionA,
                               float tolerance, ContactResult& out) {
    const glm::vec3 d = a.center - b.center;
    const float dist = glm::length(d);
    const float depth = a.radius + b.radius - dist;
    if (depth < -tolerance) return false;
    if (dist > TINY)
        out.normal = d / dist;
    else if (glm::length(motionA) > TINY)
        out.normal = -glm::normalize(motionA); // back the way a came
    else
        out.normal = glm::vec3(0, 1, 0);
    out.depth = depth;
    out.point = (a.center - out.normal * a.radius + b.center + out.normal * b.radius) * 0.5f;
    return true;
}

bool ContactTest::SphereBox(const CollisionShape& sphere, const CollisionShape& box,
                            const glm::vec3& motionSphere, float tolerance, ContactResult& out) {
    const glm::vec3 rel = sphere.center - box.center;
    glm::vec3 local;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        local[i] = glm::dot(rel, box.axes[i]);
        if (std::fabs(local[i]) > box.halfExtents[i]) inside = false;
    }
    if (!inside) {
        const glm::vec3 q = box.ClosestPoint(sphere.center);
        const glm::vec3 d = sphere.center - q;
        const float dist = glm::length(d);
        if (dist > TINY) {
            const float depth = sphere.radius - dist;
            if (depth < -tolerance) return false;
            out.normal = d / dist;
            out.depth = depth;
            out.point = q;
            return true;
        }
    }
    // The centre is in the box: leave through the face it came in by, or else the nearest face.
    int best = -1;
    float bestScore = 0.0f;
    float bestSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float prev = local[i] - glm::dot(motionSphere, box.axes[i]);
        const float moved = std::fabs(prev - local[i]);
        if (std::fabs(prev) <= box.halfExtents[i] || moved < TINY) continue;
        // The face crossed last is the one it hit.
        const float entered = (std::fabs(prev) - box.halfExtents[i]) / moved;
        if (best < 0 || entered > bestScore) {
            best = i;
            bestScore = entered;
            bestSign = prev > 0.0f ? 1.0f : -1.0f;
        }
    }
    if (best < 0) {
        for (int i = 0; i < 3; ++i) {
            const float toFace = box.halfExtents[i] - std::fabs(local[i]);
            if (best < 0 || toFace < bestScore) {
                best = i;
                bestScore = toFace;
                bestSign = local[i] >= 0.0f ? 1.0f : -1.0f;
            }
        }
    }
    out.normal = box.axes[best] * bestSign;
    out.depth = box.halfExtents[best] - bestSign * local[best] + sphere.radius;
    out.point = sphere.center + out.normal * (box.halfExtents[best] - bestSign * local[best]);
    return true;
}

bool ContactTest::BoxBox(const CollisionShape& a, const CollisionShape& b, const glm::vec3& motionA,
                         float tolerance, ContactResult& out) {
    const glm::vec3 t = a.center - b.center;
    // The 15 candidate axes: 3 faces of each box and 9 edge-edge cross products.
    glm::vec3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i)
        axes[count++] = a.axes[i];
    for (int i = 0; i < 3; ++i)
        axes[count++] = b.axes[i];
    const int faceAxes = count;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 c = glm::cross(a.axes[i], b.axes[j]);
            const float len2 = glm::dot(c, c);
            if (len2 > 1e-6f) axes[count++] = c / std::sqrt(len2); // parallel edges add nothing
        }
    }

    int nearest = -1, entry = -1;
    float nearestDepth = 0.0f, nearestSign = 1.0f;
    float entryTime = 0.0f, entrySign = 1.0f;
    for (int k = 0; k < count; ++k) {
        const glm::vec3& axis = axes[k];
        const float reach = ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
        const float p = glm::dot(t, axis);
        if (std::fabs(p) > reach + tolerance) return false; // a separating axis
        const float bias = k < faceAxes ? 1.0f : EDGE_AXIS_BIAS;
        const float depth = reach - std::fabs(p);
        if (nearest < 0 || depth * bias < nearestDepth) {
            nearest = k;
            nearestDepth = depth * bias;
            nearestSign = p >= 0.0f ? 1.0f : -1.0f;
        }
        // Axes a was clear of at the start of the step: the last one it crossed is the one it hit.
        const float prev = p - glm::dot(motionA, axis);
        const float moved = std::fabs(prev - p);
        if (std::fabs(prev) > reach && moved > TINY) {
            const float entered = (std::fabs(prev) - reach) / moved;
            if (entry < 0 || entered > entryTime) {
                entry = k;
                entryTime = entered;
                entrySign = prev > 0.0f ? 1.0f : -1.0f;
            }
        }
    }
    const int chosen = entry >= 0 ? entry : nearest;
    const float sign = entry >= 0 ? entrySign : nearestSign;
    const glm::vec3& axis = axes[chosen];
    const float reach = ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
    out.normal = axis * sign;
    out.depth = reach - sign * glm::dot(t, axis);
    // On b's surface, where a rests once pushed out.
    const glm::vec3 p = BoxBoxPoint(a, b, tolerance + 1e-4f);
    const float surface = glm::dot(b.center, out.normal) + ProjectedRadius(b, out.normal);
    out.point = p + out.normal * (surface - glm::dot(p, out.normal));
    return true;
}

} // namespace platform
