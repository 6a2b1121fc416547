// A box collider: centre and size in the node's local space, turned and scaled with the node.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size_, const glm::vec3& center_ = glm::vec3(0.0f))
        : center(center_), size(size_) {}

    glm::vec3 center{0.0f};
    // Negative components count as their size.
    glm::vec3 size{1.0f};

protected:
    void ShapeSettings(glm::vec3& a, glm::vec3& b) const override {
        a = center;
        b = size;
    }
    CollisionShape ShapeFor(const glm::mat4& localToWorld) const override;
};

} // namespace platform
