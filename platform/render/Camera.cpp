// Camera projection and view matrices (left-handed game space: x right, y up, z into the screen).
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Node.h"

namespace platform {

// Turns the node's pose and the lens fields into matrices; Projection and ViewSize both take their
// orthographic height from HalfHeight, so the two agree.
Camera* Camera::main = nullptr;

float Camera::HalfHeight() const {
    // A zero or NaN aspect leaves here, before the division.
    if (!(minHalfWidth > 0.0f) || !(aspect > 0.0f)) return orthographicSize;
    // Size 10, minHalfWidth 6 and aspect 0.5 give 12, and 12 * 0.5 is the 6 asked for.
    return std::max(orthographicSize, minHalfWidth / aspect);
}

glm::vec2 Camera::ViewSize() const {
    const float h =
        orthographic ? 2.0f * HalfHeight() : 2.0f * 20.0f * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {h * aspect, h};
}

glm::mat4 Camera::Projection() const {
    if (orthographic) {
        const float h = HalfHeight(), w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::mat4 Camera::View() const {
    const Node& n = node();
    const glm::vec3 eye = n.position();
    return glm::lookAtLH(eye, eye + n.forward(), n.up());
}

} // namespace platform
