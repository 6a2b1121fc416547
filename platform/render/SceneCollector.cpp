// The per-frame walk over a scene's behaviours: each drawable kind turns into instances or line triangles.
#include "platform/render/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// The length of the longest axis column: a scale of (1, 3, 2) gives 3. A bounding sphere grown by
// it still holds the mesh under uneven scale, where a smaller factor would cull meshes still in
// sight. Squares are compared so that one root is enough.
float MaxScale(const glm::mat4& m) {
    const float sx = glm::dot(glm::vec3(m[0]), glm::vec3(m[0]));
    const float sy = glm::dot(glm::vec3(m[1]), glm::vec3(m[1]));
    const float sz = glm::dot(glm::vec3(m[2]), glm::vec3(m[2]));
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

// Multiplies channel by channel, alpha included: 0.5 on both sides gives 0.25.
glm::vec4 Tint(const glm::vec4& a, const Color& b) {
    return a * b.ToVec4();
}

// The highest point of a mesh's bounds once placed by `model`.
float WorldTop(const glm::mat4& model, const MeshData& data) {
    const glm::vec3 half = 0.5f * data.boundsSize();
    const float centre = (model * glm::vec4(data.boundsCenter(), 1.0f)).y;
    // Each half side adds the height its turned axis reaches, whatever its sign. A unit cube
    // turned 45 degrees about z reaches 0.5 * 0.707 + 0.5 * 0.707 = 0.707 above its centre.
    return centre + std::fabs(model[0].y) * half.x + std::fabs(model[1].y) * half.y +
           std::fabs(model[2].y) * half.z;
}

bool SameColour(const glm::vec4& a, const Color& b) {
    // Half a step of an eight-bit channel, about 0.002: colours closer than this count as the same
    // on screen. Alpha is not compared.
    constexpr float HALF_STEP = 0.5f / 255.0f;
    return std::fabs(a.x - b.r) <= HALF_STEP && std::fabs(a.y - b.g) <= HALF_STEP &&
           std::fabs(a.z - b.b) <= HALF_STEP;
}

} // namespace

// The line buffer is sized once and holds at least the six vertices of one piece. The mesh library
// is kept by reference and must outlive the collector.
SceneCollector::SceneCollector(const MeshLibrary& meshes, int maxLineVertices)
    : m_meshes(meshes), m_lines(static_cast<std::size_t>(std::max(maxLineVertices, 6))) {}

// Reads a material's values once per frame, however many renderers share it. Collect empties the
// cache, so a changed material shows in the next frame, and it must set m_view first because the
// sky colour is used below. The reference is good only until the next call, which may reuse the
// last slot.
const SceneCollector::Resolved& SceneCollector::Resolve(const Material& material) {
    for (int i = 0; i < m_cacheCount; ++i)
        if (m_cache[static_cast<std::size_t>(i)].material == &material)
            return m_cache[static_cast<std::size_t>(i)];
    // Past the cache's size the last slot is reused: still right, only slower.
    Resolved& r = m_cache[static_cast<std::size_t>(m_cacheCount < MATERIAL_CACHE ? m_cacheCount++
                                                                                 : MATERIAL_CACHE - 1)];
    r.material = &material;
    bool known = true;
    r.shader = ShaderKindFromName(material.shader(), &known);
    // Each material is reported once, not once per frame, as Collect leaves m_warned alone. When
    // that list is full, further unknown shaders are drawn as Standard without a warning.
    if (!known && m_warnedCount < static_cast<int>(m_warned.size()) &&
        std::find(m_warned.begin(), m_warned.begin() + m_warnedCount, &material) ==
            m_warned.begin() + m_warnedCount) {
        m_warned[static_cast<std::size_t>(m_warnedCount++)] = &material;
        LogWarning("Renderer: material '%s' asks for shader '%s', which there is not; drawn as Standard",
                   material.name().c_str(), material.shader().c_str());
    }
    r.color = material.color().ToVec4();
    // Without a second colour a gradient fades into this frame's sky.
    r.color2 =
        material.HasColor("_Color2") ? material.GetColor("_Color2").ToVec4() : m_view.background.ToVec4();
    const glm::vec2 offset = material.GetTextureOffset("_MainTex");
    r.params =
        glm::vec4(material.GetFloat("_OffsetX", 1.0f), offset.x, offset.y, material.GetFloat("_Soft", 0.0f));
    return r;
}

// Stores the view, resets what belongs to one frame, then hands each behaviour to the method for
// its type. The list must have been begun by the caller, who also finishes it.
void SceneCollector::Collect(const Scene& scene, const View& view, RenderList& list) {
    m_view = view;
    m_stats = Stats{};
    m_cacheCount = 0;
    m_lineCount = 0;
    // The ground found in this walk is gathered apart from m_groundTop, which still holds the last
    // frame's. Culling therefore does not depend on whether the ground comes before or after the
    // things it hides.
    m_nextGroundTop = NO_GROUND;
    // Exact types: a type test per behaviour keeps the walk cheap over thousands of pooled objects.
    const std::type_info& meshType = typeid(MeshRenderer);
    const std::type_info& particleType = typeid(ParticleSystem);
    const std::type_info& lineType = typeid(LineRenderer);
    const std::type_info& textType = typeid(TextMesh);
    const std::type_info& glitchType = typeid(GlitchEffect);
    for (Behaviour* b : scene.behaviours()) {
        if (!b || !b->nodePtr()) continue;
        // This is the object's exact type, so a class derived from one of these five matches none
        // of them and is not drawn.
        const std::type_info& type = typeid(*b);
        // Meshes go first, ahead of the test for hidden and inactive behaviours, because AddMesh
        // must also tell those that they were not seen.
        if (type == meshType) {
            AddMesh(static_cast<MeshRenderer&>(*b), list);
            continue;
        }
        if (view.hidden || !b->isActiveAndEnabled()) continue;
        if (type == particleType)
            AddParticles(static_cast<const ParticleSystem&>(*b), list);
        else if (type == lineType)
            AddLine(static_cast<const LineRenderer&>(*b));
        else if (type == textType)
            AddText(static_cast<const TextMesh&>(*b), list);
        else if (type == glitchType)
            AddGlitch(static_cast<const GlitchEffect&>(*b));
    }
    // From here on the new ground top counts, for the renderer's frame data and for the culling of
    // the next walk. A ground that moves is thus felt by the culling one frame late.
    m_groundTop = m_nextGroundTop;
}

void SceneCollector::AddGlitch(const GlitchEffect& glitch) {
    // A plain fade anywhere wins: a player who asked for calm motion sees no tearing from any effect.
    m_stats.glitchFade = m_stats.glitchFade || glitch.plainFade;
    // The strongest effect counts; several at once do not add up.
    m_stats.glitch = std::max(m_stats.glitch, glitch.Strength());
}

// Tells the renderer whether it was seen, then adds it to the list. Being seen depends on the
// frustum alone: a renderer without a material, or one hidden below the ground, still counts as
// seen.
void SceneCollector::AddMesh(MeshRenderer& renderer, RenderList& list) {
    ++m_stats.meshRenderers;
    if (m_view.hidden || !renderer.visible || !renderer.isActiveAndEnabled()) {
        renderer.SetWasVisible(false);
        return;
    }
    const int mesh = m_meshes.Resolve(renderer.mesh, renderer.customMesh);
    const MeshData& data = m_meshes.Get(mesh);
    const glm::mat4& model = renderer.node().localToWorld();
    // The mesh may not be centred on its origin, so the sphere sits at the placed centre of its
    // bounds.
    const glm::vec3 center = glm::vec3(model * glm::vec4(data.boundsCenter(), 1.0f));
    const float radius = data.radius * MaxScale(model);
    const bool inside = m_view.frustum.SphereVisible(center, radius);
    renderer.SetWasVisible(inside);
    if (!inside || !renderer.material) return;
    ++m_stats.visibleRenderers;
    const Resolved& r = Resolve(*renderer.material);
    if (renderer.ground) {
        // Raised before the ground itself may be left out below, so a ground that is not drawn
        // still hides what lies under it. Of several grounds the highest counts.
        m_nextGroundTop = std::max(m_nextGroundTop, WorldTop(model, data));
        // Unlit in the sky's colour, and fogged toward the sky: every pixel of it would be the clear
        // colour. What it hides is hidden below anyway, and a software renderer saves a full-screen fill.
        if (r.shader == ShaderKind::Unlit && !m_view.shadows && SameColour(r.color, m_view.background)) {
            ++m_stats.groundsLeftOut;
            return;
        }
    } else if (center.y + radius < m_groundTop) {
        // The whole sphere lies under the ground: centre at -5 and radius 2 reach up to -3, below
        // a ground at -1. A sphere that only touches the ground is kept.
        ++m_stats.belowGround;
        return;
    }
    list.Add(mesh, r.shader, renderer.sortingOrder, renderer.castShadows,
             InstanceData{model, r.color, r.color2, r.params});
}

// All particles of a system share one mesh and one material, so both are looked up once, outside
// the loop.
void SceneCollector::AddParticles(const ParticleSystem& system, RenderList& list) {
    if (!system.material || system.particleCount() == 0) return;
    const Resolved& r = Resolve(*system.material);
    const int mesh = m_meshes.Resolve(system.mesh, system.customMesh);
    const float radius = m_meshes.Get(mesh).radius;
    const Node& node = system.node();
    const bool local = !system.settings.worldSpace;
    // In world space the emitter's rotation must not turn particles already out, hence the
    // identity.
    const glm::quat nodeRotation = local ? node.rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Particle& p : system.particles()) {
        const glm::vec3 at = local ? node.TransformPoint(p.position) : p.position;
        // The sphere is centred on the particle's position, which takes the mesh as centred on its
        // origin. Particles shrunk to nothing are left out here too.
        if (p.size <= 0.0f || !m_view.frustum.SphereVisible(at, radius * p.size)) continue;
        if (at.y + radius * p.size < m_groundTop) {
            ++m_stats.belowGround;
            continue;
        }
        // A billboard turns with the camera, so its front (-z) faces the viewer.
        const glm::quat turn = system.billboard ? m_view.rotation : nodeRotation * p.rotation;
        // Scaling the three axis columns after the rotation gives size first, then turn; the last
        // column then places the particle. The node's own scale does not change the size.
        glm::mat4 model = glm::mat4_cast(turn);
        model[0] *= p.size;
        model[1] *= p.size;
        model[2] *= p.size;
        model[3] = glm::vec4(at, 1.0f);
        // A refusal means the frame is full, so the remaining particles are not tried.
        if (!list.Add(mesh, r.shader, system.sortingOrder, system.castShadows,
                      InstanceData{model, Tint(r.color, p.color), r.color2, r.params}))
            return;
        ++m_stats.particles;
    }
}

// Lays a flat strip from a to b, turned toward the viewer, as two triangles. Both ends are taken
// by value because they are moved outward below. Pieces too short to have a direction are skipped,
// which also keeps the division from failing on repeated points.
void SceneCollector::LineQuad(glm::vec3 a, glm::vec3 b, float wa, float wb, const glm::vec4& ca,
                              const glm::vec4& cb) {
    const glm::vec3 along = b - a;
    const float len = glm::length(along);
    if (len < 1e-6f) return;
    const glm::vec3 dir = along / len;
    // An orthographic view has the same direction everywhere; in perspective it is taken from the
    // middle of the piece, so one side vector serves both ends.
    const glm::vec3 toEye =
        m_view.orthographic ? -m_view.forward : glm::normalize(m_view.position - 0.5f * (a + b));
    glm::vec3 side = glm::cross(dir, toEye);
    const float sideLen = glm::length(side);
    // Seen end on, the strip has no width to show.
    if (sideLen < 1e-6f) return;
    side /= sideLen;
    // Each piece runs on by half its width, closing the gaps at the joints.
    a -= dir * (0.5f * wa);
    b += dir * (0.5f * wb);
    // A piece from x = 0 to 2 with width 0.2 now runs from -0.1 to 2.1, and its corners lie 0.1 to
    // either side.
    const glm::vec3 a0 = a - side * (0.5f * wa), a1 = a + side * (0.5f * wa);
    const glm::vec3 b0 = b - side * (0.5f * wb), b1 = b + side * (0.5f * wb);
    // A piece goes in whole or not at all, so the buffer always holds complete triangles. The
    // error is logged once in the collector's life.
    if (m_lineCount + 6 > m_lines.size()) {
        if (!m_linesOverflowLogged)
            LogError("Renderer: lines need more than %zu vertices; the rest are not drawn", m_lines.size());
        m_linesOverflowLogged = true;
        return;
    }
    // The triangles share the diagonal from a0 to b1 and have the same winding.
    const LineVertex quad[6] = {{a0, ca}, {b0, cb}, {b1, cb}, {a0, ca}, {b1, cb}, {a1, ca}};
    for (const LineVertex& v : quad)
        m_lines[m_lineCount++] = v;
}

// Draws n points as n - 1 pieces. Fewer than two points draw nothing, which also keeps n - 1 from
// being zero in the divisions below.
void SceneCollector::AddLine(const LineRenderer& line) {
    const int n = line.positionCount();
    if (!line.material || n < 2) return;
    ++m_stats.lines;
    const Resolved& r = Resolve(*line.material);
    const Node& node = line.node();
    const std::span<const glm::vec3> points = line.positions();
    auto world = [&](int i) {
        const glm::vec3& p = points[static_cast<std::size_t>(i)];
        return line.useWorldSpace ? p : node.TransformPoint(p);
    };
    glm::vec3 prev = world(0);
    for (int i = 0; i + 1 < n; ++i) {
        const glm::vec3 next = world(i + 1);
        // Width and colour blend by point index, not by distance: three points give 0, 0.5 and 1,
        // so widths from 0.4 to 0.2 meet at 0.3 on the middle point. Both pieces at a joint
        // compute the same value there.
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Color c0 = Color::Lerp(line.startColor, line.endColor, t0);
        const Color c1 = Color::Lerp(line.startColor, line.endColor, t1);
        LineQuad(prev, next, line.startWidth + (line.endWidth - line.startWidth) * t0,
                 line.startWidth + (line.endWidth - line.startWidth) * t1, Tint(r.color, c0),
                 Tint(r.color, c1));
        // Carried over so that each point is transformed only once.
        prev = next;
    }
}

// Each stroke of the text becomes one stretched box in the list. There is no frustum test here, so
// an active text takes up instances even when it is out of view.
void SceneCollector::AddText(const TextMesh& text, RenderList& list) {
    if (!text.material || text.text().empty()) return;
    const Resolved& r = Resolve(*text.material);
    const int box = MeshLibrary::BuiltinId(MeshKind::Box);
    const glm::mat4& model = text.node().localToWorld();
    const glm::vec4 color = Tint(r.color, text.color);
    const int n = text.Strokes(m_strokes);
    for (int i = 0; i < n; ++i) {
        const TextStroke& s = m_strokes[static_cast<std::size_t>(i)];
        // The box is scaled first, then turned about z, then moved to the stroke's centre and last
        // placed by the node. Scaling after the turn would skew slanted strokes.
        glm::mat4 m = glm::translate(model, s.center);
        m = glm::rotate(m, s.angle, glm::vec3(0.0f, 0.0f, 1.0f));
        m = glm::scale(m, s.size);
        // As with particles, a full frame ends the text here.
        if (!list.Add(box, r.shader, text.sortingOrder, text.castShadows,
                      InstanceData{m, color, r.color2, r.params}))
            return;
        ++m_stats.textStrokes;
    }
}

} // namespace platform
