// Player set-up: references, size from the box collider, and the reset for a new run.
#include "actors/Player.h"

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"

namespace {
// A player without a box collider still needs a size for the turn tolerance.
constexpr glm::vec3 FALLBACK_HALF_SIZE{0.5f, 0.5f, 0.5f};
} // namespace

void Player::Init(Controller* controller) {
    m_controller = controller;
    m_body = node().GetComponent<platform::Rigidbody>();
    m_transform = &node();
    m_dead = false;
    auto* box = node().GetComponentInChildren<platform::BoxCollider>(true);
    if (box) {
        m_meshSize = box->bounds().extents;
    } else {
        platform::LogError("Player '%s': no box collider; its size is taken as a unit cube",
                           node().name().c_str());
        m_meshSize = FALLBACK_HALF_SIZE;
    }
    particleTrail = node().GetComponentInChildren<platform::ParticleSystem>(true);
}

void Player::Prepare() {
    if (particleTrail) particleTrail->node().SetActive(false);
    if (m_body) m_body->SetKinematic(true);
    m_dead = false;
    m_dropped = false;
    if (mesh) mesh->SetActive(true);
    if (meshContainer) meshContainer->SetLocalScale(glm::vec3(1.0f));
    dropPositions.clear();
    // The trail starts empty.
    if (particleTrail) particleTrail->node().SetActive(true);
}

void Player::OnCloned(const platform::CloneMap& map) {
    mesh = map.Remap(mesh);
    meshContainer = map.Remap(meshContainer);
    particleTrail = map.Remap(particleTrail);
}
