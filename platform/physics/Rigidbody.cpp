// Rigidbody state changes, forces and torque, and the semi-implicit Euler step of a dynamic body.
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

// Holds a body's motion and advances it by one step at a time. Setters and AddForce or AddTorque
// refuse non-finite input, ignore kinematic bodies and wake sleeping ones; impulses change the
// velocities at once, while forces and accelerations pile up until Integrate uses and clears them.
// Integrate updates velocity first, moves the node with the new velocity, then does the same for
// spin and rotation. It expects a body with a node that is neither kinematic nor asleep, which the
// world's step checks beforehand.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

const char* NameOf(const Rigidbody& body) {
    return body.nodePtr() ? body.node().name().c_str() : "(detached)";
}

// Keeps a factor of (1 - k * dt) from turning a velocity around.
float Damping(float k, float dt) {
    // With k = 2 and dt = 0.02 the factor is 0.96; with k = 100 it would be -1 and is held at 0, a
    // full stop.
    return std::clamp(1.0f - k * dt, 0.0f, 1.0f);
}

} // namespace

Rigidbody::~Rigidbody() {
    // A body destroyed while still enabled would otherwise leave its pointer in the world or the
    // waiting list.
    if (m_link.registered()) PhysicsWorld::Unregister(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Register(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Unregister(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    m_kinematic = kinematic;
    m_sleeping = false;
    if (!kinematic) return;
    // Cleared so that nothing left from before acts when the body becomes dynamic again.
    m_velocity = m_angularVelocity = glm::vec3(0.0f);
    m_force = m_acceleration = m_torque = m_angularAcceleration = glm::vec3(0.0f);
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison catches NaN as well as zero and below. Mass is a divisor in AddForce,
    // Integrate and contact resolution.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        LogWarning("Rigidbody '%s': mass %g refused, keeping %g", NameOf(*this), static_cast<double>(mass),
                   static_cast<double>(m_mass));
        return;
    }
    m_mass = mass;
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        LogWarning("Rigidbody '%s': drag %g refused", NameOf(*this), static_cast<double>(drag));
        return;
    }
    m_drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        LogWarning("Rigidbody '%s': angular drag %g refused", NameOf(*this), static_cast<double>(drag));
        return;
    }
    m_angularDrag = drag;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Infinity passes and means no limit; NaN is refused.
    if (!(radiansPerSecond >= 0.0f)) {
        LogWarning("Rigidbody '%s': max angular velocity %g refused", NameOf(*this),
                   static_cast<double>(radiansPerSecond));
        return;
    }
    m_maxAngularVelocity = radiansPerSecond;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!Finite(v)) {
        LogWarning("Rigidbody '%s': velocity is not finite, ignored", NameOf(*this));
        return;
    }
    if (m_kinematic) return;
    m_velocity = v;
    m_sleeping = false;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!Finite(w)) {
        LogWarning("Rigidbody '%s': angular velocity is not finite, ignored", NameOf(*this));
        return;
    }
    if (m_kinematic || freezeRotation) return;
    m_angularVelocity = w;
    m_sleeping = false;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        LogWarning("Rigidbody '%s': force is not finite, ignored", NameOf(*this));
        return;
    }
    if (m_kinematic) return;
    // Needed for the push to count: the world skips sleeping bodies when it integrates.
    m_sleeping = false;
    switch (mode) {
    case ForceMode::Force:
        // Acts over the next step: on a mass of 2, a force of 10 with dt = 0.02 adds 0.1 to the
        // velocity, where an impulse of 10 adds 5 immediately.
        m_force += force;
        break;
    case ForceMode::Acceleration:
        m_acceleration += force;
        break;
    case ForceMode::Impulse:
        m_velocity += force / m_mass;
        break;
    case ForceMode::VelocityChange:
        m_velocity += force;
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Finite(torque)) {
        LogWarning("Rigidbody '%s': torque is not finite, ignored", NameOf(*this));
        return;
    }
    if (m_kinematic || freezeRotation) return;
    m_sleeping = false;
    switch (mode) {
    case ForceMode::Force:
        m_torque += torque;
        break;
    case ForceMode::Acceleration:
        m_angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        // Uses the node's rotation at the time of the call, whereas a stored torque is converted
        // during Integrate.
        m_angularVelocity += ApplyInverseInertia(torque);
        break;
    case ForceMode::VelocityChange:
        m_angularVelocity += torque;
        break;
    }
}

void Rigidbody::Sleep() {
    m_sleeping = true;
    m_velocity = m_angularVelocity = glm::vec3(0.0f);
    // Pending forces go too, or they would act as soon as something wakes the body.
    m_force = m_acceleration = m_torque = m_angularAcceleration = glm::vec3(0.0f);
}

// Gives the moments about the node's own axes, one per component. A box decides before a sphere,
// and with neither the body spins like a solid sphere of radius 1.
glm::vec3 Rigidbody::InertiaTensor() const {
    // A flat or empty collider must not give an infinite spin.
    constexpr float MIN_MOMENT = 1e-4f;
    glm::vec3 moments(0.4f * m_mass); // a unit sphere
    if (nodePtr()) {
        if (const auto* box = node().GetComponent<BoxCollider>()) {
            const glm::vec3 s = glm::abs(box->size * node().lossyScale());
            const glm::vec3 s2 = s * s;
            // Solid box: a mass of 12 and scaled sides 1, 2, 3 give moments 13, 10 and 5.
            moments = glm::vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y) * (m_mass / 12.0f);
        } else if (const auto* sphere = node().GetComponent<SphereCollider>()) {
            const float r = sphere->WorldShape().radius;
            moments = glm::vec3(0.4f * m_mass * r * r);
        }
    }
    return glm::max(moments, glm::vec3(MIN_MOMENT));
}

glm::vec3 Rigidbody::ApplyInverseInertia(const glm::vec3& torque) const {
    const glm::quat r = nodePtr() ? node().rotation() : glm::quat(1, 0, 0, 0);
    // The moments hold only along the body's own axes, so the torque is turned into local space,
    // divided there, and the result turned back to world space.
    const glm::vec3 local = glm::inverse(r) * torque;
    return r * (local / InertiaTensor());
}

glm::vec3 Rigidbody::Integrate(float dt, const glm::vec3& gravity) {
    glm::vec3 accel = m_force / m_mass + m_acceleration;
    // Added as an acceleration, so mass has no influence on the fall.
    if (useGravity) accel += gravity;
    // From rest without drag, gravity -9.81 and dt = 0.02 give a velocity of -0.1962 and a move of
    // -0.0039 in this same step.
    m_velocity = (m_velocity + accel * dt) * Damping(m_drag, dt);
    const glm::vec3 moved = m_velocity * dt;

    Node& n = node();
    n.SetPosition(n.position() + moved);

    if (freezeRotation) {
        m_angularVelocity = glm::vec3(0.0f);
    } else {
        glm::vec3 angularAccel = m_angularAcceleration;
        if (m_torque != glm::vec3(0.0f)) angularAccel += ApplyInverseInertia(m_torque);
        m_angularVelocity = (m_angularVelocity + angularAccel * dt) * Damping(m_angularDrag, dt);
        const float spin = glm::length(m_angularVelocity);
        // Scales the whole vector, so the axis stays and only the speed drops. The limit is at
        // least 0, so spin is above 0 whenever this divides.
        if (spin > m_maxAngularVelocity) m_angularVelocity *= m_maxAngularVelocity / spin;
        if (spin > 0.0f) {
            const glm::quat q = n.rotation();
            // Angular velocity as a quaternion with zero real part. It multiplies from the left
            // because it is in world space.
            const glm::quat w(0.0f, m_angularVelocity.x, m_angularVelocity.y, m_angularVelocity.z);
            // First-order step; the sum is no longer of unit length, so it must be normalized.
            n.SetRotation(glm::normalize(q + (w * q) * (0.5f * dt)));
        }
    }
    // Forces last for one step, so a steady push has to be added again before each.
    m_force = m_acceleration = m_torque = m_angularAcceleration = glm::vec3(0.0f);
    // The world keeps this as the body's motion for the contact test.
    return moved;
}

} // namespace platform
