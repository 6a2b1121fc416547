// The six planes of a camera's view volume, taken from its view-projection matrix, for culling.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Frustum {
public:
    Frustum() = default;
    // For a GL clip space (depth -1..1).
    explicit Frustum(const glm::mat4& viewProjection);

    // True when any part of the sphere may be inside (touching counts).
    bool SphereVisible(const glm::vec3& center, float radius) const;

private:
    // Each plane as (normal, distance) with the normal pointing inside, normalised.
    std::array<glm::vec4, 6> m_planes{};
};

} // namespace platform
