// A sphere collider's world shape: centre carried by the node, radius by its largest scale axis.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/scene/Node.h"

namespace platform {

CollisionShape SphereCollider::ShapeFor(const glm::mat4& m) const {
    const float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return CollisionShape::Sphere(glm::vec3(m * glm::vec4(center, 1.0f)), std::fabs(radius) * scale);
}

} // namespace platform
