// Collider registration with its scene's physics world, and the attached-body lookup.
#include "platform/physics/Collider.h"

#include <cstring>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace platform {

// Keeps a collider's place in the physics registry in step with its enabled state, and caches its
// world shape and box. WorldShape and bounds both go through Refresh, so neither hands out values
// for an old pose. The destructor unregisters only while the link still holds a slot.
Collider::~Collider() {
    if (m_link.registered()) PhysicsWorld::Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!nodePtr()) return nullptr;
    for (const Node* n = nodePtr(); n; n = n->parent())
        if (auto* body = n->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::Refresh() const {
    static const glm::mat4 IDENTITY(1.0f);
    const glm::mat4& m = nodePtr() ? node().localToWorld() : IDENTITY;
    glm::vec3 a, b;
    ShapeSettings(a, b);
    // The matrix is compared byte by byte, so even a change from 0.0 to -0.0 rebuilds. A NaN in a
    // or b never equals itself and forces a rebuild on each call.
    if (m_kept.valid && m_kept.a == a && m_kept.b == b &&
        std::memcmp(&m_kept.localToWorld, &m, sizeof m) == 0)
        return;
    m_kept.valid = true;
    m_kept.localToWorld = m;
    m_kept.a = a;
    m_kept.b = b;
    m_kept.shape = ShapeFor(m);
    m_kept.bounds = m_kept.shape.bounds();
}

const CollisionShape& Collider::WorldShape() const {
    Refresh();
    return m_kept.shape;
}

const Bounds& Collider::bounds() const {
    Refresh();
    return m_kept.bounds;
}

void Collider::OnEnable() {
    PhysicsWorld::Register(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Unregister(*this);
}

} // namespace platform
