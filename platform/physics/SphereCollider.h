// A sphere collider: centre in local space; the radius grows with the largest axis of the node's scale.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_, const glm::vec3& center_ = glm::vec3(0.0f))
        : center(center_), radius(radius_) {}

    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    void ShapeSettings(glm::vec3& a, glm::vec3& b) const override {
        a = center;
        b = glm::vec3(radius, 0.0f, 0.0f);
    }
    CollisionShape ShapeFor(const glm::mat4& localToWorld) const override;
};

} // namespace platform
