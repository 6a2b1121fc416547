// Walks a scene once per frame for what it draws: active mesh renderers (culled against the camera, which
// also sets their wasVisible), live particles, lines as camera-facing strips, 3D texts as stroke boxes, and
// whether a glitch effect is on. Nothing it does allocates after construction.
#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TextMesh.h"

namespace platform {

class GlitchEffect;
class LineRenderer;
class Material;
class MeshLibrary;
class MeshRenderer;
class ParticleSystem;
class RenderList;
class Scene;

class SceneCollector {
public:
    static constexpr int DEFAULT_LINE_VERTICES = 6 * 4096;

    struct View {
        Frustum frustum;
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool orthographic = true;
        Color background{0.0f, 0.0f, 0.0f, 1.0f};
        // Shadows are drawn: the ground shows them, so it is always drawn.
        bool shadows = false;
        // No camera: nothing is drawn and no mesh counts as visible.
        bool hidden = false;
    };

    struct Stats {
        int meshRenderers = 0;
        int visibleRenderers = 0;
        int particles = 0;
        int lines = 0;
        int textStrokes = 0;
        // Intensity of the glitch effect that is on (0 when none), and whether it is the plain fade.
        float glitch = 0.0f;
        bool glitchFade = false;
        // Drawables left out because they lie wholly under the ground, and ground pieces left to the sky.
        int belowGround = 0;
        int groundsLeftOut = 0;
    };

    // The top of the ground (MeshRenderer::ground) the last walk met, NO_GROUND when it met none. Each walk
    // hides what lies below the top the walk before it found: the ground does not move up or down, so a
    // frame's lag is moot.
    static constexpr float NO_GROUND = FrameData::NO_GROUND;
    float groundTop() const { return m_groundTop; }

    explicit SceneCollector(const MeshLibrary& meshes, int maxLineVertices = DEFAULT_LINE_VERTICES);

    void Collect(const Scene& scene, const View& view, RenderList& list);

    std::span<const LineVertex> lineVertices() const { return {m_lines.data(), m_lineCount}; }
    const Stats& stats() const { return m_stats; }

private:
    struct Resolved {
        const Material* material = nullptr;
        ShaderKind shader = ShaderKind::Standard;
        glm::vec4 color{1.0f};
        glm::vec4 color2{1.0f};
        glm::vec4 params{1.0f, 0.0f, 0.0f, 0.0f};
    };
    static constexpr int MATERIAL_CACHE = 64;
    static constexpr int MAX_TEXT_STROKES = 1024;

    const Resolved& Resolve(const Material& material);
    void AddMesh(MeshRenderer& renderer, RenderList& list);
    void AddParticles(const ParticleSystem& system, RenderList& list);
    void AddLine(const LineRenderer& line);
    void AddText(const TextMesh& text, RenderList& list);
    void AddGlitch(const GlitchEffect& glitch);
    void LineQuad(glm::vec3 a, glm::vec3 b, float wa, float wb, const glm::vec4& ca, const glm::vec4& cb);

    const MeshLibrary& m_meshes;
    View m_view;
    Stats m_stats;
    std::array<Resolved, MATERIAL_CACHE> m_cache{};
    int m_cacheCount = 0;
    std::array<const Material*, 16> m_warned{};
    int m_warnedCount = 0;
    std::vector<LineVertex> m_lines;
    std::size_t m_lineCount = 0;
    bool m_linesOverflowLogged = false;
    std::array<TextStroke, MAX_TEXT_STROKES> m_strokes{};
    float m_groundTop = NO_GROUND;
    float m_nextGroundTop = NO_GROUND;
};

} // namespace platform
