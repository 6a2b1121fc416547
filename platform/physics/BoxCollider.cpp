// A box collider's world shape: its local box carried by the node's world pose and scale.
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/scene/Node.h"

namespace platform {

CollisionShape BoxCollider::ShapeFor(const glm::mat4& m) const {
    // The matrix columns are the scaled axes (the scale is taken as unskewed).
    CollisionShape s;
    s.kind = ShapeKind::Box;
    s.center = glm::vec3(m * glm::vec4(center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        const float length = glm::length(column);
        if (length > 0.0f) s.axes[i] = column / length;
        s.halfExtents[i] = std::fabs(size[i]) * length * 0.5f;
    }
    return s;
}

} // namespace platform
