// The GL back end's frame: shadow pass, opaque batches, lines, blended batches (into the offscreen frame when
// multisampling or glitching, then the full-screen pass), and the interface on the screen.
#include <algorithm>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/gl/GlesRenderBackend.h"
#include "platform/render/gl/GlesShaders.h"

namespace platform {

using namespace gles;

namespace {

// The std140 layout of the shaders' "Frame" block.
struct FrameBlock {
    glm::mat4 viewProj;
    glm::mat4 view;
    glm::mat4 lightViewProj;
    glm::vec4 cameraPos;
    glm::vec4 sky;
    // Fog start and end, then the gradient depth and the time, packed into one vector.
    glm::vec4 fog;
    // The direction towards the light, with the shadow strength in w; w is 0 when shadows are off.
    glm::vec4 toLight;
    glm::vec4 lightColor;
    glm::vec4 ambient;
    glm::vec4 shadowTexel;
    glm::vec4 ground;
};
// 192 + 128 = 320 bytes. Matrices and vec4 need no padding in std140, so the struct can be copied
// as it is. This checks the size but not the order, which has to follow the shaders' block.
static_assert(sizeof(FrameBlock) == 3 * 64 + 8 * 16, "std140 layout of the Frame block");

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
const void* Offset(std::uintptr_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

void GlesRenderBackend::UploadFrame(const FrameData& frame) {
    if (frame.shadows && !m_shadowMapTried) {
        m_shadowMapTried = true;
        if (!m_shadowMap.Create(std::max(m_options.shadowMapSize, 64)) ||
            !WorldProgram(ShaderKind::Standard, true).valid() || !ShadowProgramReady()) {
            m_shadowMap.Release();
            LogWarning("GL: no shadow map; shadows are not drawn");
        }
    }
    const bool shadows = frame.shadows && m_shadowMap.valid();
    m_frameShadows = shadows;
    FrameBlock block;
    block.viewProj = frame.viewProjection;
    block.view = frame.view;
    block.lightViewProj = frame.lightViewProjection;
    block.cameraPos = glm::vec4(frame.cameraPosition, 1.0f);
    block.sky = frame.background.ToVec4();
    block.fog = glm::vec4(frame.fogStart, frame.fogEnd, frame.gradientDepth, frame.time);
    block.toLight = glm::vec4(-frame.light.direction, shadows ? frame.light.shadowStrength : 0.0f);
    block.lightColor = frame.light.color.ToVec4();
    block.ambient = frame.light.ambient.ToVec4();
    block.shadowTexel = glm::vec4(1.0f / static_cast<float>(m_shadowMap.size() > 0 ? m_shadowMap.size() : 1));
    block.ground = glm::vec4(frame.groundTop, frame.contactBand.top, frame.contactBand.depth,
                             frame.contactBand.depth > 0.0f ? frame.contactBand.strength : 0.0f);
    glBindBuffer(GL_UNIFORM_BUFFER, m_frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
    glBindBufferBase(GL_UNIFORM_BUFFER, FRAME_BLOCK_BINDING, m_frameUbo);
    Stream(m_instanceVbo, m_instanceBytes, frame.instances.data(), frame.instances.size_bytes());
    if (!frame.lineVertices.empty())
        Stream(m_lineVbo, m_lineBytes, frame.lineVertices.data(), frame.lineVertices.size_bytes());
    if (frame.ui && !frame.ui->empty())
        Stream(m_uiVbo, m_uiBytes, frame.ui->vertices().data(), frame.ui->vertices().size_bytes());
}

// The instanced draw call used here has no argument for a first instance, so the attribute
// pointers are moved to it instead. The mesh's vertex array must be bound before this call,
// because the pointers are recorded in it. Enabling the attributes and setting their divisors is
// not done here and must already be in place.
void GlesRenderBackend::BindInstances(int first) const {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    const GLsizei stride = sizeof(InstanceData);
    const std::uintptr_t base = static_cast<std::uintptr_t>(first) * stride;
    // A matrix attribute takes four locations, one per column, each 16 bytes after the last.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(ATTR_MODEL + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(ATTR_COLOR2, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color2)));
    glVertexAttribPointer(ATTR_PARAMS, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, params)));
}

void GlesRenderBackend::Render(const FrameData& frame) {
    m_drawCalls = 0;
    if (!glGetString(GL_VERSION)) return;
    if (!m_ready) {
        // Still a valid frame: the sky colour.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_width, m_height);
        glClearColor(frame.background.r, frame.background.g, frame.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        m_hasFrame = true;
        return;
    }
    UploadFrame(frame);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed: a face wound counter-clockwise round its outward normal looks clockwise.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    // Strictly nearer: a face drawn over one at the same depth (overlapping pieces of the path) is not
    // shaded twice.
    glDepthFunc(GL_LESS);
    glDisable(GL_SCISSOR_TEST);
    if (m_frameShadows && !frame.shadowBatches.empty()) DrawShadows(frame);

    // The offscreen frame only when something reads it: multisampling or the glitch. Otherwise the world
    // goes straight to the screen, which spares a full-screen copy (a third of a software renderer's frame).
    bool offscreen = frame.glitch > 0.0f || m_options.msaaSamples > 1;
    if (offscreen && !m_target.valid() && !m_targetTried) {
        m_targetTried = true;
        if (!m_target.Create(m_width, m_height, m_options.msaaSamples))
            LogWarning("GL: no offscreen frame; the glitch is not drawn");
    }
    // Without its copy to the screen the offscreen frame would never be seen.
    offscreen = offscreen && m_target.valid() && PostProgramReady();
    if (offscreen) {
        m_target.BindForDrawing();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_width, m_height);
    }
    glDepthMask(GL_TRUE);
    glClearColor(frame.background.r, frame.background.g, frame.background.b, 1.0f);
    // Stencil too, though nothing uses it: a depth-only clear of a packed depth-stencil buffer is a
    // read-modify-write of every pixel on a software renderer, a whole-buffer clear a plain fill.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap.texture());
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    // Rows an opaque banner of the interface covers edge to edge are not drawn under it: the world there
    // is a sizeable share of a software renderer's fill. Not when a full-screen pass reads the frame.
    if (!offscreen && frame.ui && frame.ui->coveredFromRow() < frame.ui->canvasHeight()) {
        const UiDrawList& ui = *frame.ui;
        const float covered =
            (ui.canvasHeight() - ui.coveredFromRow()) * static_cast<float>(m_height) / ui.canvasHeight();
        const GLint rows = std::clamp(static_cast<GLint>(covered), 0, m_height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, rows, m_width, m_height - rows);
    }
    DrawBatches(frame, false);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawLines(frame);
    DrawBatches(frame, true);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (offscreen) {
        m_target.Resolve();
        DrawPost(frame);
    }
    glEnable(GL_BLEND);
    DrawUi(frame);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    m_hasFrame = true;
    MoveOneKind();
    ReturnCompilerScratch();
}

void GlesRenderBackend::DrawShadows(const FrameData& frame) {
    if (!m_shadow.valid()) return;
    m_shadowMap.BindForDrawing();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed back a little so lit faces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number scales with the face's slope to the light, the second is a constant push.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(m_shadow.id());
    for (const DrawBatch& b : frame.shadowBatches) {
        if (b.mesh < 0 || b.mesh >= static_cast<int>(m_meshes.size()) || !m_meshes[b.mesh].vao) continue;
        const Mesh& mesh = m_meshes[static_cast<std::size_t>(b.mesh)];
        glBindVertexArray(mesh.vao);
        BindInstances(b.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertices, b.count);
        ++m_drawCalls;
    }
    // Left on, it would shift the depth of the world's faces as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlesRenderBackend::DrawBatches(const FrameData& frame, bool transparent) {
    GLuint current = 0;
    for (const DrawBatch& b : frame.batches) {
        if (IsTransparent(b.shader) != transparent) continue;
        const GlesProgram& program = BatchProgram(b.shader);
        if (!program.valid() || b.mesh < 0 || b.mesh >= static_cast<int>(m_meshes.size()) ||
            !m_meshes[static_cast<std::size_t>(b.mesh)].vao)
            continue;
        if (program.id() != current) {
            current = program.id();
            glUseProgram(current);
        }
        if (&program == &m_every) SetKind(b.shader);
        const Mesh& mesh = m_meshes[static_cast<std::size_t>(b.mesh)];
        glBindVertexArray(mesh.vao);
        BindInstances(b.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertices, b.count);
        ++m_drawCalls;
        m_frameDrewWorld = true;
    }
}

void GlesRenderBackend::DrawLines(const FrameData& frame) {
    if (frame.lineVertices.empty() || !m_line.valid()) return;
    // A strip may face either way once it bends.
    glDisable(GL_CULL_FACE);
    glUseProgram(m_line.id());
    glBindVertexArray(m_lineVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.lineVertices.size()));
    ++m_drawCalls;
    // The transparent batches come next and expect culling to be on.
    glEnable(GL_CULL_FACE);
}

void GlesRenderBackend::DrawPost(const FrameData& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_width, m_height);
    if (!m_post.valid()) return;
    glUseProgram(m_post.id());
    glActiveTexture(GL_TEXTURE0 + SCENE_UNIT);
    glBindTexture(GL_TEXTURE_2D, m_target.texture());
    glUniform1i(m_postScene, SCENE_UNIT);
    glUniform4f(m_postGlitch, frame.glitch, frame.time, frame.glitchFade ? 1.0f : 0.0f, 0.0f);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_drawCalls;
}

void GlesRenderBackend::DrawUi(const FrameData& frame) {
    const UiDrawList* ui = frame.ui;
    if (!ui || ui->empty() || !m_ui.valid()) return;
    glActiveTexture(GL_TEXTURE0 + SCENE_UNIT);
    glBindVertexArray(m_uiVao);
    const float sx = static_cast<float>(m_width) / ui->canvasWidth();
    const float sy = static_cast<float>(m_height) / ui->canvasHeight();
    // Programs and textures are changed only where a batch needs another: each change costs a software
    // renderer a state validation.
    GLuint program = 0;
    GLuint bound = 0;
    bool outlineSet = false;
    Color outline;
    bool wasClipped = false;
    glDisable(GL_SCISSOR_TEST);
    for (const UiBatch& b : ui->batches()) {
        const int f = b.filtered ? 1 : 0;
        if (b.outlined && !OutlineProgramReady(b.filtered)) continue;
        const GlesProgram& p = b.outlined ? m_uiOutline[f] : m_ui;
        if (p.id() != program) {
            program = p.id();
            glUseProgram(program);
            if (b.outlined) {
                glUniform2f(m_outlineCanvas[f], ui->canvasWidth(), ui->canvasHeight());
                glUniform1i(m_outlineTexture[f], SCENE_UNIT);
            } else {
                glUniform2f(m_uiCanvas, ui->canvasWidth(), ui->canvasHeight());
                glUniform1i(m_uiTexture, SCENE_UNIT);
            }
            outlineSet = false;
        }
        const Texture* t = FindTexture(b.texture);
        const GLuint id = t ? t->id : m_white;
        if (id != bound) {
            bound = id;
            glBindTexture(GL_TEXTURE_2D, id);
        }
        if (b.outlined) {
            if (!outlineSet || !(b.outline == outline)) {
                outline = b.outline;
                outlineSet = true;
                const Color& c = b.outline;
                glUniform4f(m_outlineColor[f], c.r, c.g, c.b, c.a);
            }
        } else {
            glUniform1f(m_uiAlphaOnly, t && t->format == TextureFormat::Alpha8 ? 1.0f : 0.0f);
        }
        if (b.clipped) {
            if (!wasClipped) glEnable(GL_SCISSOR_TEST);
            // Canvas y runs down, the framebuffer's up.
            glScissor(static_cast<GLint>(b.clip.x * sx),
                      static_cast<GLint>(static_cast<float>(m_height) - (b.clip.y + b.clip.height) * sy),
                      static_cast<GLsizei>(b.clip.width * sx), static_cast<GLsizei>(b.clip.height * sy));
        } else if (wasClipped) {
            glDisable(GL_SCISSOR_TEST);
        }
        wasClipped = b.clipped;
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++m_drawCalls;
    }
}

} // namespace platform
