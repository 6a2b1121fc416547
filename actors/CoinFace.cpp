// Turning a coin's face to the camera and keeping it out from under the score box.
#include "actors/CoinFace.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

void CoinFace::OnCloned(const platform::CloneMap& map) {
    shine = map.Remap(shine);
    for (platform::MeshRenderer*& part : parts)
        part = map.Remap(part);
}

bool CoinFace::UnderTheScoreBox(glm::vec2 viewport, glm::vec2 halfSize) const {
    return viewport.x + halfSize.x > keepOut.x && viewport.x - halfSize.x < keepOut.z &&
           viewport.y + halfSize.y > keepOut.y && viewport.y - halfSize.y < keepOut.w;
}

void CoinFace::LateUpdate() {
    const platform::Camera* camera = platform::Camera::main;
    if (!camera || !camera->nodePtr()) return;
    const platform::Node& eye = camera->node();
    platform::Node& face = node();
    // Facing against the camera's view, not toward its position: every coin on screen shows the same round
    // face, as a badge would.
    const glm::quat toCamera = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), -eye.forward());
    face.SetRotation(toCamera);
    if (shine && face.parent()) {
        // The spin the coin's own node makes about the vertical, carried over into the face's plane.
        const glm::vec3 f = face.parent()->forward();
        shine->SetLocalEulerAngles(glm::vec3(0.0f, glm::degrees(std::atan2(f.x, f.z)) + 45.0f, 0.0f));
    }

    const glm::mat4 viewProj = camera->Projection() * camera->View();
    const glm::vec3 centre = face.position();
    const glm::vec4 c = viewProj * glm::vec4(centre, 1.0f);
    const glm::vec4 edge = viewProj * glm::vec4(centre + eye.right() * radius, 1.0f);
    bool hidden = false;
    if (c.w > 1e-4f && edge.w > 1e-4f) {
        const glm::vec2 at(0.5f + 0.5f * c.x / c.w, 0.5f - 0.5f * c.y / c.w);
        // Screen fractions across are narrower than fractions up by the aspect on a tall screen.
        const float across = std::fabs(0.5f * (edge.x / edge.w - c.x / c.w));
        hidden = UnderTheScoreBox(at, glm::vec2(across, across * camera->aspect));
    }
    for (platform::MeshRenderer* part : parts)
        if (part) part->visible = !hidden;
}
