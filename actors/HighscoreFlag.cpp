// The flag's start-up, parking and per-frame fall and stretch.
#include "actors/HighscoreFlag.h"

#include "actors/Text3D.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace {
// Stands in as the callback, so Update can call m_onPlace without testing it.
void Nothing() {}
} // namespace

HighscoreFlag::HighscoreFlag() : m_onPlace(&Nothing) {}

HighscoreFlag::HighscoreFlag(const HighscoreFlag& other)
    : Cloneable(other), anim(other.anim), scaleAnim(other.scaleAnim), number(other.number),
      rotationSpeed(other.rotationSpeed), dropHeight(other.dropHeight), textMesh(other.textMesh),
      dropped(other.dropped), m_onPlace(&Nothing) {}

void HighscoreFlag::Init() {
    m_transform = &node();
    if (textMesh && textMesh->nodePtr()) {
        flagRoot = &textMesh->node();
    } else {
        flagRoot = nullptr;
        platform::LogError("HighscoreFlag '%s': no 3D text; the score is not shown", node().name().c_str());
    }
    std::vector<platform::Rigidbody*> found;
    node().GetComponentsInChildren(found, true);
    // Cleared before filling, so a repeated Init does not list a part twice. The poses the parts
    // hold at this moment are the ones Hide brings back, so Init belongs before anything has moved
    // them.
    m_bodies.clear();
    m_bodies.reserve(found.size());
    for (platform::Rigidbody* body : found)
        m_bodies.emplace_back(*body);
}

void HighscoreFlag::Hide() {
    for (const RigidbodyPos& part : m_bodies)
        part.Restore();
    // Before Init the cached node is null, and the component's own node is used instead.
    platform::Node& self = m_transform ? *m_transform : node();
    self.SetPosition(glm::vec3(0.0f, PARK_Y, 0.0f));
}

void HighscoreFlag::SetText(int score, float) {
    if (!textMesh) {
        platform::LogWarning("HighscoreFlag.SetText(%d): no 3D text", score);
        return;
    }
    textMesh->SetNumber(score);
}

void HighscoreFlag::Place(const glm::vec3&, const glm::vec3&, Action) {}

void HighscoreFlag::Drop() {}

// Runs in two phases told apart by m_placed: first the fall along anim, then the stretch of
// flagRoot along scaleAnim.
void HighscoreFlag::Update() {
    if (dropped) return;
    const float dt = engine().clock().deltaTime();
    if (m_placed) {
        if (flagRoot) {
            const glm::vec3 s = flagRoot->localScale();
            flagRoot->SetLocalScale(glm::vec3(s.x, scaleAnim.Evaluate(dt), s.z));
        }
        return;
    }
    // The frame that finds the curve finished only changes phase and calls back; the stretch
    // starts with the next Update.
    if (!anim.isAnimating()) {
        m_placed = true;
        m_onPlace();
        return;
    }
    const float v = anim.Evaluate(dt);
    platform::Node& self = m_transform ? *m_transform : node();
    const glm::vec3 p = self.position();
    // Only the height is driven. With a drop height of 10, a target of 2 and v = 0.5, y is 10 +
    // 0.5 * (2 - 10) = 6.
    self.SetPosition(glm::vec3(p.x, m_dropPos.y + v * (m_targetPos.y - m_dropPos.y), p.z));
}
