// A mesh made in code: flat-shaded triangles (three vertices each, one normal per face) and its bounds.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Around the shape and along it (0..1); the scrolling stripes run along u.
    glm::vec2 uv{0.0f};
};

struct MeshData {
    std::string name;
    // Every three vertices make a triangle, wound so that the right-hand rule gives the outward normal.
    std::vector<MeshVertex> vertices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    // Of the sphere round the bounds' centre that holds every vertex: what culling tests.
    float radius = 0.0f;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    glm::vec3 boundsCenter() const { return 0.5f * (boundsMin + boundsMax); }
    glm::vec3 boundsSize() const { return boundsMax - boundsMin; }
};

} // namespace platform
