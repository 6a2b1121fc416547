// Builds the low-poly shapes of the mesh library: unit-sized, centred on the origin, flat-shaded.
//
// Orientation, as the scene's templates expect: a Quad and a Disc lie in the x-y plane facing -z (and are
// two-sided); a Cylinder, Cone, Torus and Ring have their axis along y; a Prism is a triangle in the x-y
// plane (apex up) pushed along z.
#pragma once

#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace platform {

class MeshBuilder {
public:
    static constexpr int ROUND_SIDES = 16;
    static constexpr int TORUS_SIDES = 24;
    static constexpr int TORUS_TUBE_SIDES = 8;
    // Latitude bands and sides of the sphere (rings even, so a ring of vertices lies on the equator). Low:
    // paint drips are drawn by the dozen, and the faceted look suits the rest of the world.
    static constexpr int SPHERE_RINGS = 8;
    static constexpr int SPHERE_SIDES = 12;
    // Sides of the disc: what billboard particles and drops are drawn with, a tenth of a sphere's vertices.
    static constexpr int DISC_SIDES = 8;
    // Edge cut of the bevelled box, in units of its size.
    static constexpr float BEVEL = 0.12f;
    // Radial half-width of the torus' tube; it fills the unit height.
    static constexpr float TORUS_TUBE = 0.1f;
    // Inner radius of the ring (outer 0.5).
    static constexpr float RING_INNER = 0.3f;

    explicit MeshBuilder(MeshData& out) : m_out(out) {}

    // A triangle; it is turned round when its normal points against `outward`.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec2 ua = {},
                  glm::vec2 ub = {}, glm::vec2 uc = {});
    // A planar quad given in order round its edge, as two triangles.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward, glm::vec2 ua = {},
              glm::vec2 ub = {}, glm::vec2 uc = {}, glm::vec2 ud = {});
    // An axis-aligned box (centre, full size), appended: the font's strokes are made of these.
    void Box(glm::vec3 center, glm::vec3 size);
    // A box of `size` turned by `angle` radians about z, appended.
    void BoxRotatedZ(glm::vec3 center, glm::vec3 size, float angle);
    // Bounds and radius from the vertices; call when done.
    void Finish();

    static MeshData MakeBox();
    static MeshData MakeBevelBox();
    static MeshData MakeCylinder();
    static MeshData MakeSphere();
    static MeshData MakePrism();
    static MeshData MakeQuad();
    static MeshData MakeTorus();
    static MeshData MakeRing();
    static MeshData MakeCone();
    static MeshData MakeDisc();

private:
    MeshData& m_out;
};

} // namespace platform
