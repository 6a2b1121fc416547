// The shapes of the mesh library, face by face; each face keeps its own normal for the flat look.
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

// Builds meshes as plain lists of triangles, three vertices each, with no sharing between faces.
// Each Make function starts an empty MeshData, lets a builder append faces to it through Quad and
// Triangle, and calls Finish last, because the bounds are measured from the vertices already
// there. Callers may give corners in either direction: Triangle turns each face to agree with an
// outward hint. The Make shapes are centred on the origin and stay within -0.5 to 0.5 on each
// axis, so a node's scale is their size.
constexpr float TAU = glm::two_pi<float>();

glm::vec3 OnCircle(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

glm::vec3 Centroid(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return (a + b + c) / 3.0f;
}

} // namespace

// Only the sign of the dot product with outward matters, so the hint needs neither unit length nor
// the exact normal. Corners (0,0,0), (1,0,0), (0,1,0) give a normal of +z; with an outward of -z,
// b and c trade places and the normal becomes -z.
void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec2 ua,
                           glm::vec2 ub, glm::vec2 uc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area; the check on it also keeps the
    // division below away from zero.
    const float len = glm::length(n);
    // Degenerate slivers (a pole's collapsed edge) add nothing but trouble for normals.
    if (len < 1e-9f) return;
    n /= len;
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        // Texture coordinates move with their corners, otherwise the image would be skewed on
        // flipped faces.
        std::swap(ub, uc);
        n = -n;
    }
    m_out.vertices.push_back({a, n, ua});
    m_out.vertices.push_back({b, n, ub});
    m_out.vertices.push_back({c, n, uc});
}

// Splits along the a-c diagonal, so the corners must go round the edge in order, in either
// direction. Both halves get the same hint but work out their own normals, and six vertices are
// added unless a half is degenerate.
void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward, glm::vec2 ua,
                       glm::vec2 ub, glm::vec2 uc, glm::vec2 ud) {
    Triangle(a, b, c, outward, ua, ub, uc);
    Triangle(a, c, d, outward, ua, uc, ud);
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size) {
    BoxRotatedZ(center, size, 0.0f);
}

// Corners are scaled first and then turned about z through the box's own centre, so the size is
// measured along the box's axes before rotation. The angle is in radians.
void MeshBuilder::BoxRotatedZ(glm::vec3 center, glm::vec3 size, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    auto place = [&](glm::vec3 local) {
        const glm::vec3 p = local * size;
        return center + glm::vec3(c * p.x - s * p.y, s * p.x + c * p.y, p.z);
    };
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sign : {-0.5f, 0.5f}) {
            glm::vec3 corner[4];
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
            const float vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0.0f);
                p[axis] = sign;
                p[u] = us[k];
                p[v] = vs[k];
                corner[k] = place(p);
            }
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            // Place adds the centre, so taking it off again leaves just the scaled and rotated
            // direction of the face.
            const glm::vec3 outward = place(normal) - center;
            Quad(corner[0], corner[1], corner[2], corner[3], outward, {0, 0}, {1, 0}, {1, 1}, {0, 1});
        }
    }
}

// Must run after the last face. An empty mesh keeps the bounds and radius it came with.
void MeshBuilder::Finish() {
    if (m_out.vertices.empty()) return;
    glm::vec3 lo = m_out.vertices[0].position, hi = lo;
    for (const MeshVertex& v : m_out.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    m_out.boundsMin = lo;
    m_out.boundsMax = hi;
    // The radius is measured from the middle of the bounds, not from the origin, up to the
    // farthest vertex. For the unit box that is the distance to a corner, about 0.866.
    const glm::vec3 c = 0.5f * (lo + hi);
    float r = 0.0f;
    for (const MeshVertex& v : m_out.vertices)
        r = std::max(r, glm::length(v.position - c));
    m_out.radius = r;
}

MeshData MeshBuilder::MakeBox() {
    MeshData m{"Box", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    b.Box(glm::vec3(0.0f), glm::vec3(1.0f));
    b.Finish();
    return m;
}

MeshData MeshBuilder::MakeBevelBox() {
    MeshData m{"BevelBox", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    // h is where the outer faces lie and i is where their flat part ends. Faces, strips and
    // corners all use just these two distances, so their edges meet without gaps.
    const float h = 0.5f, i = 0.5f - BEVEL;
    auto uv = [](glm::vec3 p) { return glm::vec2(p.x + 0.5f, p.y + 0.5f); };
    auto quad = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
        // The solid is convex and centred on the origin, so the middle of a face, taken as a
        // vector, already points outward.
        b.Quad(p0, p1, p2, p3, (p0 + p1 + p2 + p3) * 0.25f, uv(p0), uv(p1), uv(p2), uv(p3));
    };
    // The six faces, shrunk by the bevel.
    for (int a = 0; a < 3; ++a) {
        const int u = (a + 1) % 3, v = (a + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 p[4];
            const float us[4] = {-i, i, i, -i}, vs[4] = {-i, -i, i, i};
            for (int k = 0; k < 4; ++k) {
                p[k][a] = s * h;
                p[k][u] = us[k];
                p[k][v] = vs[k];
            }
            quad(p[0], p[1], p[2], p[3]);
        }
    }
    // The twelve edge strips between two faces.
    for (int a = 0; a < 3; ++a) {
        for (int bb = a + 1; bb < 3; ++bb) {
            // The axis the strip runs along: the indices add up to 3, so a = 0 and bb = 1 leave 2.
            const int c = 3 - a - bb;
            for (float sa : {-1.0f, 1.0f}) {
                for (float sb : {-1.0f, 1.0f}) {
                    glm::vec3 p[4];
                    const float cs[4] = {-i, i, i, -i};
                    for (int k = 0; k < 4; ++k) {
                        // The first two corners lie on the edge of face a and the last two on the
                        // edge of face bb. For a = x and bb = y with both signs positive, the
                        // strip goes from (h, i) to (i, h).
                        const bool onA = k < 2;
                        p[k][a] = sa * (onA ? h : i);
                        p[k][bb] = sb * (onA ? i : h);
                        p[k][c] = cs[k];
                    }
                    quad(p[0], p[1], p[2], p[3]);
                }
            }
        }
    }
    // The eight corner triangles.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                // Each point is the nearest corner of one of the three faces that meet here.
                const glm::vec3 p0(sx * h, sy * i, sz * i), p1(sx * i, sy * h, sz * i),
                    p2(sx * i, sy * i, sz * h);
                b.Triangle(p0, p1, p2, Centroid(p0, p1, p2), uv(p0), uv(p1), uv(p2));
            }
    b.Finish();
    return m;
}

MeshData MeshBuilder::MakeCylinder() {
    MeshData m{"Cylinder", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    const int n = ROUND_SIDES;
    for (int k = 0; k < n; ++k) {
        // TAU is a float and comes first, so the division is not an integer one. The last side
        // ends at a full turn with u = 1 rather than 0, so the texture does not run backwards
        // across the seam.
        const float a0 = TAU * k / n, a1 = TAU * (k + 1) / n;
        const float u0 = static_cast<float>(k) / n, u1 = static_cast<float>(k + 1) / n;
        const glm::vec3 lo0 = OnCircle(a0, 0.5f, -0.5f), lo1 = OnCircle(a1, 0.5f, -0.5f);
        const glm::vec3 hi0 = OnCircle(a0, 0.5f, 0.5f), hi1 = OnCircle(a1, 0.5f, 0.5f);
        // The hint is the radial direction at the middle of the side, which is square to the flat
        // panel.
        b.Quad(lo0, lo1, hi1, hi0, OnCircle(0.5f * (a0 + a1), 1.0f, 0.0f), {u0, 0}, {u1, 0}, {u1, 1},
               {u0, 1});
        b.Triangle(glm::vec3(0, 0.5f, 0), hi0, hi1, glm::vec3(0, 1, 0), {0.5f, 1}, {u0, 1}, {u1, 1});
        b.Triangle(glm::vec3(0, -0.5f, 0), lo0, lo1, glm::vec3(0, -1, 0), {0.5f, 0}, {u0, 0}, {u1, 0});
    }
    b.Finish();
    return m;
}

MeshData MeshBuilder::MakeSphere() {
    MeshData m{"Sphere", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    const int sides = SPHERE_SIDES, rings = SPHERE_RINGS;
    auto point = [](float lat, float lon) {
        return glm::vec3(0.5f * std::sin(lat) * std::cos(lon), 0.5f * std::cos(lat),
                         0.5f * std::sin(lat) * std::sin(lon));
    };
    // Latitude runs from the top pole (0) down to the bottom (pi), while the texture's v falls
    // from 1 to 0. In the first ring a and bq are the same point, so only the half a, c, d
    // remains.
    for (int r = 0; r < rings; ++r) {
        const float t0 = glm::pi<float>() * r / rings, t1 = glm::pi<float>() * (r + 1) / rings;
        for (int k = 0; k < sides; ++k) {
            const float l0 = TAU * k / sides, l1 = TAU * (k + 1) / sides;
            const glm::vec3 a = point(t0, l0), bq = point(t0, l1), c = point(t1, l1), d = point(t1, l0);
            const glm::vec2 ua(static_cast<float>(k) / sides, 1.0f - static_cast<float>(r) / rings);
            const glm::vec2 uc(static_cast<float>(k + 1) / sides, 1.0f - static_cast<float>(r + 1) / rings);
            const glm::vec3 out = (a + bq + c + d) * 0.25f;
            // At the poles two corners meet; Triangle drops the empty half.
            b.Quad(a, bq, c, d, out, ua, {uc.x, ua.y}, uc, {ua.x, uc.y});
        }
    }
    b.Finish();
    return m;
}

MeshData MeshBuilder::MakePrism() {
    MeshData m{"Prism", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    // The centroid of the triangular section: (-0.5 - 0.5 + 0.5) / 3 = -1/6. Measured from this
    // inner point, the middle of each side face points outward.
    const glm::vec3 inside(0.0f, -1.0f / 6.0f, 0.0f);
    const glm::vec2 tri[3] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
    for (float z : {-0.5f, 0.5f}) {
        const glm::vec3 p0(tri[0], z), p1(tri[1], z), p2(tri[2], z);
        b.Triangle(p0, p1, p2, glm::vec3(0, 0, z), {0, 0}, {1, 0}, {0.5f, 1});
    }
    for (int k = 0; k < 3; ++k) {
        const glm::vec2 e0 = tri[k], e1 = tri[(k + 1) % 3];
        const glm::vec3 a(e0, -0.5f), bq(e1, -0.5f), c(e1, 0.5f), d(e0, 0.5f);
        b.Quad(a, bq, c, d, (a + bq + c + d) * 0.25f - inside, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    }
    b.Finish();
    return m;
}

MeshData MeshBuilder::MakeQuad() {
    MeshData m{"Quad", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    const glm::vec3 a(-0.5f, -0.5f, 0), bq(0.5f, -0.5f, 0), c(0.5f, 0.5f, 0), d(-0.5f, 0.5f, 0);
    // Two-sided: the drips and particles are seen from either side.
    b.Quad(a, bq, c, d, glm::vec3(0, 0, -1), {0, 0}, {1, 0}, {1, 1}, {0, 1});
    // The same corners with the opposite hint: Triangle reverses the winding and the normal,
    // giving a second face in the same plane.
    b.Quad(a, bq, c, d, glm::vec3(0, 0, 1), {0, 0}, {1, 0}, {1, 1}, {0, 1});
    b.Finish();
    return m;
}

MeshData MeshBuilder::MakeTorus() {
    MeshData m{"Torus", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    // The ring radius is chosen so that ring + a is 0.5 and the outer rim touches the unit cube.
    const float a = TORUS_TUBE, ring = 0.5f - a;
    const int n = TORUS_SIDES, t = TORUS_TUBE_SIDES;
    auto point = [&](float phi, float psi) {
        const float r = ring + a * std::cos(psi);
        // The height uses 0.5 instead of a, so the tube's section is an ellipse that fills the
        // full unit height; scale y on the node for a round tube.
        return glm::vec3(r * std::cos(phi), 0.5f * std::sin(psi), r * std::sin(phi));
    };
    for (int k = 0; k < n; ++k) {
        const float p0 = TAU * k / n, p1 = TAU * (k + 1) / n;
        // The hint is taken from the tube's centre line and not from the origin, since faces on
        // the inner side of the hole must point toward the axis.
        const glm::vec3 tube = OnCircle(0.5f * (p0 + p1), ring, 0.0f);
        for (int j = 0; j < t; ++j) {
            const float s0 = TAU * j / t, s1 = TAU * (j + 1) / t;
            const glm::vec3 q0 = point(p0, s0), q1 = point(p1, s0), q2 = point(p1, s1), q3 = point(p0, s1);
            const glm::vec2 u0(static_cast<float>(k) / n, static_cast<float>(j) / t);
            const glm::vec2 u2(static_cast<float>(k + 1) / n, static_cast<float>(j + 1) / t);
            b.Quad(q0, q1, q2, q3, (q0 + q1 + q2 + q3) * 0.25f - tube, u0, {u2.x, u0.y}, u2, {u0.x, u2.y});
        }
    }
    b.Finish();
    return m;
}

MeshData MeshBuilder::MakeRing() {
    MeshData m{"Ring", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    const int n = TORUS_SIDES;
    const float ro = 0.5f, ri = RING_INNER;
    for (int k = 0; k < n; ++k) {
        const float a0 = TAU * k / n, a1 = TAU * (k + 1) / n;
        const float u0 = static_cast<float>(k) / n, u1 = static_cast<float>(k + 1) / n;
        // One direction serves both walls: the outer one faces along it, the inner one against it,
        // toward the hole. The two flat faces join the walls at the top and bottom.
        const glm::vec3 radial = OnCircle(0.5f * (a0 + a1), 1.0f, 0.0f);
        const glm::vec3 o0l = OnCircle(a0, ro, -0.5f), o1l = OnCircle(a1, ro, -0.5f);
        const glm::vec3 o0h = OnCircle(a0, ro, 0.5f), o1h = OnCircle(a1, ro, 0.5f);
        const glm::vec3 i0l = OnCircle(a0, ri, -0.5f), i1l = OnCircle(a1, ri, -0.5f);
        const glm::vec3 i0h = OnCircle(a0, ri, 0.5f), i1h = OnCircle(a1, ri, 0.5f);
        b.Quad(o0l, o1l, o1h, o0h, radial, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
        b.Quad(i0l, i1l, i1h, i0h, -radial, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
        b.Quad(i0h, i1h, o1h, o0h, glm::vec3(0, 1, 0), {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
        b.Quad(i0l, i1l, o1l, o0l, glm::vec3(0, -1, 0), {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
    }
    b.Finish();
    return m;
}

MeshData MeshBuilder::MakeCone() {
    MeshData m{"Cone", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    const int n = ROUND_SIDES;
    // A point on the axis inside the cone; the line from it to the middle of a slanted face gives
    // the outward side.
    const glm::vec3 apex(0.0f, 0.5f, 0.0f), inside(0.0f, -0.25f, 0.0f);
    for (int k = 0; k < n; ++k) {
        const float a0 = TAU * k / n, a1 = TAU * (k + 1) / n;
        const float u0 = static_cast<float>(k) / n, u1 = static_cast<float>(k + 1) / n;
        const glm::vec3 p0 = OnCircle(a0, 0.5f, -0.5f), p1 = OnCircle(a1, 0.5f, -0.5f);
        b.Triangle(p0, p1, apex, Centroid(p0, p1, apex) - inside, {u0, 0}, {u1, 0}, {0.5f * (u0 + u1), 1});
        b.Triangle(glm::vec3(0, -0.5f, 0), p0, p1, glm::vec3(0, -1, 0), {0.5f, 0}, {u0, 0}, {u1, 0});
    }
    b.Finish();
    return m;
}

// Lies in the xy plane like the quad, not in xz like the round solids built with OnCircle.
MeshData MeshBuilder::MakeDisc() {
    MeshData m{"Disc", {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    constexpr int n = DISC_SIDES;
    const auto corner = [](int k) {
        const float a = TAU * static_cast<float>(k) / static_cast<float>(n);
        return glm::vec3(0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f);
    };
    const auto uv = [](glm::vec3 p) { return glm::vec2(0.5f + p.x, 0.5f + p.y); };
    // A fan from the first corner: n - 2 triangles a side, the fewest a software renderer can be handed
    // for the many drops and splashes of a frame.
    const glm::vec3 first = corner(0);
    // The last triangle ends at corner n - 1, so the fan never wraps round. With 8 corners, k
    // would run from 1 to 6, giving 6 triangles a side.
    for (int k = 1; k + 1 < n; ++k) {
        const glm::vec3 p0 = corner(k), p1 = corner(k + 1);
        // Two-sided, as the quad: a billboard or a drop may be seen from behind.
        b.Triangle(first, p0, p1, glm::vec3(0, 0, -1), uv(first), uv(p0), uv(p1));
        b.Triangle(first, p0, p1, glm::vec3(0, 0, 1), uv(first), uv(p0), uv(p1));
    }
    b.Finish();
    return m;
}

} // namespace platform
