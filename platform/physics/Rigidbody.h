// A physics body: kinematic (moved by code) or dynamic (gravity, forces and torque at the fixed step).
// It moves its node's world pose; colliders on the node and below it belong to it.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/PhysicsLink.h"
#include "platform/scene/Behaviour.h"

namespace platform {

enum class ForceMode {
    Force,          // continuous over the next step: v += F / m * dt
    Acceleration,   // continuous, ignoring mass: v += a * dt
    Impulse,        // at once: v += F / m
    VelocityChange, // at once: v += F
};

class Rigidbody final : public Cloneable<Rigidbody, Behaviour> {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    bool useGravity = true;
    // Keeps the node's rotation; torque and angular velocity are ignored.
    bool freezeRotation = false;

    bool isKinematic() const { return m_kinematic; }
    // Becoming kinematic stops the body where it is (velocities and pending forces cleared).
    void SetKinematic(bool kinematic);

    float mass() const { return m_mass; }
    // A mass that is not a positive number is refused with a warning.
    void SetMass(float mass);
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    // Radians per second; spin beyond it is clipped each step.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // World space, units per second. Kinematic bodies keep zero.
    const glm::vec3& velocity() const { return m_velocity; }
    void SetVelocity(const glm::vec3& v);
    // World space, radians per second.
    const glm::vec3& angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const glm::vec3& w);

    // Ignored by kinematic bodies. Wakes a sleeping body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Angular: w += I^-1 * torque * dt (Force), with I of the body's box collider (a unit sphere without
    // one).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // A sleeping body is not integrated until woken (by WakeUp, a force or a velocity).
    void Sleep();
    void WakeUp() { m_sleeping = false; }
    bool IsSleeping() const { return m_sleeping; }

    // Principal moments of inertia in the node's local axes.
    glm::vec3 InertiaTensor() const;
    PhysicsWorld* world() const { return m_link.world; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // One fixed step of a dynamic, awake body: velocities from gravity and forces, then the pose.
    // Returns how far the body moved.
    glm::vec3 Integrate(float dt, const glm::vec3& gravity);
    glm::vec3 ApplyInverseInertia(const glm::vec3& torque) const;

    PhysicsLink m_link;
    bool m_kinematic = false;
    bool m_sleeping = false;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxAngularVelocity = 7.0f;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    // Pending until the next step.
    glm::vec3 m_force{0.0f};
    glm::vec3 m_acceleration{0.0f};
    glm::vec3 m_torque{0.0f};
    glm::vec3 m_angularAcceleration{0.0f};
};

} // namespace platform
