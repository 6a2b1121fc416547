// What the renderer hands a back end each frame: instanced batches, line strips, the UI list and the frame's
// camera, fog, light and post-effect settings.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/math/Color.h"

namespace platform {

class UiDrawList;

// One program per kind. Opaque kinds come first in the draw order; Transparent blends and is drawn last.
enum class ShaderKind : std::uint8_t { Standard, Gradient, Unlit, Scrolling, Transparent, COUNT };

// The kind a material's shader name asks for; an unknown name is drawn as Standard.
ShaderKind ShaderKindFromName(std::string_view name, bool* known = nullptr);
const char* ShaderKindName(ShaderKind kind);
inline bool IsTransparent(ShaderKind kind) {
    return kind == ShaderKind::Transparent;
}

// Per-instance data of a batch: the model matrix and the material's values, so one batch can hold
// instances of many materials that share a shader.
struct InstanceData {
    glm::mat4 model{1.0f};
    // "_Color" (times a particle's or a text's own tint).
    glm::vec4 color{1.0f};
    // "_Color2": the far colour of a gradient (the sky when a material has none).
    glm::vec4 color2{1.0f};
    // x: "_OffsetX", y and z: the "_MainTex" offset, w: "_Soft" (1: a soft-edged transparent face).
    glm::vec4 params{1.0f, 0.0f, 0.0f, 0.0f};
};

// `count` instances of one mesh drawn with one program, starting at instance `first`.
struct DrawBatch {
    int mesh = 0;
    ShaderKind shader = ShaderKind::Standard;
    int sortingOrder = 0;
    bool castShadows = false;
    int first = 0;
    int count = 0;
};

struct LineVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

struct LightSettings {
    // The way the light travels (from the light toward the scene); normalised by the renderer.
    glm::vec3 direction{0.35f, -0.82f, 0.45f};
    // Ambient plus the light on a face turned to it comes to about 1, so a top shows the theme's colour as
    // given and the sides step down from it; the ambient is a little cool, the light a little warm.
    Color color{0.56f, 0.54f, 0.5f, 1.0f};
    Color ambient{0.55f, 0.56f, 0.6f, 1.0f};
    // How dark a shadowed spot is: 0 no shadow, 1 ambient only.
    float shadowStrength = 0.55f;
    // Half the side of the square the shadow map covers round the camera's focus, in world units.
    float shadowDistance = 22.0f;
};

// A soft band of shade on the gradient surfaces (pillars, drips) just below a height: where the path's slab
// rests on what holds it up. A depth of 0 draws none.
struct ContactBand {
    float top = 0.0f;
    float depth = 0.0f;
    // How dark right under the top: 0 none, 1 black.
    float strength = 0.0f;
};

struct FrameData {
    int width = 0;
    int height = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    // The sky: the clear colour and the colour fog fades toward.
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 90.0f;
    // Depth below y = 0 over which the gradient materials reach their far colour.
    float gradientDepth = 24.0f;
    // The top of the opaque ground, at which the gradient meshes are cut; NO_GROUND when there is none.
    static constexpr float NO_GROUND = -1e30f;
    float groundTop = NO_GROUND;
    LightSettings light;
    ContactBand contactBand;
    bool shadows = false;
    glm::mat4 lightViewProjection{1.0f};
    // 0: no glitch; up to 1: the full effect.
    float glitch = 0.0f;
    // The glitch drawn as a plain fade of the picture (calm motion).
    bool glitchFade = false;
    float time = 0.0f;

    std::span<const InstanceData> instances;
    std::span<const DrawBatch> batches;
    // Runs of shadow casters of one mesh (any shader): the shadow pass draws each once.
    std::span<const DrawBatch> shadowBatches;
    // Triangles, three vertices each.
    std::span<const LineVertex> lineVertices;
    const UiDrawList* ui = nullptr;
};

// Draw calls a back end makes for a frame: shadow runs (when shadows are on), batches, one for all lines,
// one full-screen pass, and one per UI batch. The null back end reports the same count.
int CountDrawCalls(const FrameData& frame);

} // namespace platform
