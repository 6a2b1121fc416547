// Keeping a contact shadow on the path under its caster.
#include "actors/ContactShadow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

void ContactShadow::OnCloned(const platform::CloneMap& map) {
    renderer = map.Remap(renderer);
}

void ContactShadow::LateUpdate() {
    platform::Node& n = node();
    const platform::Node* caster = n.parent();
    if (!caster) return;
    const glm::vec3 at = caster->position();
    const float height = at.y - restHeight;
    // Below the path it has fallen off; far above, nothing under it is near enough to darken.
    const bool shown = height > -0.25f && height < fadeHeight;
    if (renderer) renderer->visible = shown;
    if (!shown) return;
    n.SetPosition(glm::vec3(at.x, LIFT, at.z));
    // Flat on the path, turned with the caster's heading; the quad lies in its own x-y plane.
    const glm::vec3 f = caster->right();
    const float yaw = std::atan2(-f.z, f.x);
    n.SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)) *
                  glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    const float k = 1.0f - 0.5f * std::clamp(height / fadeHeight, 0.0f, 1.0f);
    const glm::vec3 casterScale = caster->lossyScale();
    // The caster's scale (a shrinking player) is uniform: undone here, so the shadow keeps its own size.
    const float s = std::max(casterScale.x, 1e-3f);
    n.SetLocalScale(glm::vec3(size.x * k / s, size.z * k / s, 1.0f));
}
