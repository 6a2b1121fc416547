// View-volume planes from the rows of the view-projection matrix, and the sphere test against them.
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace platform {

Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);
    // Rows of the matrix: clip-space x, y, z and w; inside means -w <= x, y, z <= w.
    m_planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : m_planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::SphereVisible(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : m_planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

} // namespace platform
