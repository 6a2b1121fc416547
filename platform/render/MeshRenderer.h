// Draws a mesh made in code (box, bevelled box, cylinder, ...) with a shared material at its node's pose.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace platform {

class Material;

enum class MeshKind { Box, BevelBox, Cylinder, Sphere, Prism, Quad, Torus, Ring, Cone, Disc, Custom };

class MeshRenderer : public Cloneable<MeshRenderer, Behaviour> {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshKind kind, Material* material) : mesh(kind), material(material) {}

    MeshKind mesh = MeshKind::Box;
    // A named mesh of the renderer's library when mesh is Custom.
    std::string customMesh;
    // Shared: many renderers point at one material.
    Material* material = nullptr;
    bool castShadows = true;
    bool visible = true;
    // Renderers on the same layer of the draw order are batched together.
    int sortingOrder = 0;
    // The opaque ground under the world: nothing below its top is seen. The renderer leaves out what lies
    // wholly below it, cuts the sinking columns (the gradient shader's meshes) at it, and does not draw
    // the ground itself where it would only repeat the sky's colour.
    bool ground = false;

    // Set by the renderer after each frame: whether the mesh was inside a camera's view.
    bool wasVisible() const { return m_wasVisible; }
    void SetWasVisible(bool v) { m_wasVisible = v; }

private:
    bool m_wasVisible = false;
};

} // namespace platform
