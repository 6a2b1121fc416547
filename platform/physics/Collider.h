// Base of the box and sphere colliders: trigger flag, attached body, world shape and bounds.
// A collider takes part in physics while it is enabled on an active node; it registers with the
// PhysicsWorld of its scene then (or waits for one to be made) and leaves it when disabled or destroyed.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports entries and never pushes anything.
    bool isTrigger = false;

    // The Rigidbody on this node or the nearest ancestor that has one; null for a static collider.
    // (A disabled body takes no part in physics: its colliders then act as static ones.)
    Rigidbody* attachedRigidbody() const;
    // The world this collider is registered with; null when none (inactive, disabled, or no world yet).
    PhysicsWorld* world() const { return m_link.world; }

    // The shape in world space from the node's current pose. Kept until the pose or the shape's
    // settings change, so colliders that stay put cost little to query.
    const CollisionShape& WorldShape() const;
    // World-space axis-aligned box around the shape.
    const Bounds& bounds() const;
    // The point of the collider nearest p (world space); p itself when inside.
    glm::vec3 ClosestPoint(const glm::vec3& p) const { return WorldShape().ClosestPoint(p); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {}

    // The shape's own settings (centre, size or radius), so the kept shape notices a change.
    virtual void ShapeSettings(glm::vec3& a, glm::vec3& b) const = 0;
    // The shape for a node's world matrix.
    virtual CollisionShape ShapeFor(const glm::mat4& localToWorld) const = 0;

private:
    friend class PhysicsWorld;
    void Refresh() const;

    PhysicsLink m_link;
    struct Kept {
        bool valid = false;
        glm::mat4 localToWorld{1.0f};
        glm::vec3 a{0.0f}, b{0.0f};
        CollisionShape shape;
        Bounds bounds;
    };
    mutable Kept m_kept;
};

} // namespace platform
