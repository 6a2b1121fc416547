// The OpenGL ES 3.0 back end (WebGL2 in the browser): instanced meshes through one program per shader kind
// (the first frame through one program for every kind), a shadow map when the frame asks for one, lines, an
// offscreen frame that a full-screen pass copies to the screen (glitching it while the effect is on), and the
// interface on top.
//
// It draws with the GL context that is current when it is made (the host makes the context); make it, use it
// and destroy it with that context current. Desktop-only GL is never called.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlesProgram.h"
#include "platform/render/gl/GlesTargets.h"

namespace platform {

// True for a renderer that draws on the CPU (Mesa's llvmpipe, SwiftShader), from GL_RENDERER's text.
bool IsSoftwareRenderer(std::string_view renderer);

struct GlesOptions {
    // Samples per pixel of the offscreen frame; 0 or 1 for none; AUTO_SAMPLES: 4 on a GPU, none on a
    // software renderer, where multisampling costs as much again as the whole frame.
    static constexpr int AUTO_SAMPLES = -1;
    int msaaSamples = AUTO_SAMPLES;
    int shadowMapSize = 2048;
};

class GlesRenderBackend : public RenderBackend {
public:
    GlesRenderBackend(int width, int height, const GlesOptions& options = {});
    ~GlesRenderBackend() override;
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    const char* name() const override { return "gles3"; }
    bool ready() const override { return m_ready; }

    void Resize(int width, int height) override;
    int width() const override { return m_width; }
    int height() const override { return m_height; }

    void UploadMesh(int id, const MeshData& mesh) override;
    int CreateTexture(int width, int height, TextureFormat format, const void* pixels) override;
    bool UpdateTexture(int texture, int x, int y, int width, int height, const void* pixels) override;
    void DestroyTexture(int texture) override;

    void Render(const FrameData& frame) override;
    int drawCalls() const override { return m_drawCalls; }
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // Samples the offscreen frame really has (the driver may offer fewer than asked).
    int samples() const { return m_target.samples(); }

private:
    struct Mesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei vertices = 0;
    };
    struct Texture {
        GLuint id = 0;
        TextureFormat format = TextureFormat::Rgba8;
        int width = 0;
        int height = 0;
    };

    bool BuildPrograms();
    // A kind's own world program, built the first time a frame draws that kind with it (with or without
    // shadows): a session compiles only the variants it shows. Invalid when it does not build (logged once).
    const gles::GlesProgram& WorldProgram(ShaderKind kind, bool shadows);
    // What draws a kind this frame. A software renderer compiles a program's machine code at its first draw
    // (tens of milliseconds each on a first launch) and the first frame shows nearly every kind, so it draws
    // them all with one program told the kind by a uniform; that program is slower to run, so from the
    // next frame on the kinds move to their own programs, one a frame, each compiled on the frame it moves.
    const gles::GlesProgram& BatchProgram(ShaderKind kind);
    // Tells the every-kind program (current) which kind it draws next.
    void SetKind(ShaderKind kind);
    // After a frame: the next kind the every-kind program drew moves to its own program; once a frame
    // draws the world without it, the every-kind program goes.
    void MoveOneKind();
    // After a frame that built or dropped a program: the compiler's freed heap goes back to the system.
    void ReturnCompilerScratch();
    // The shadow depth pass and the full-screen copy, built the first time a frame needs them.
    bool ShadowProgramReady();
    bool PostProgramReady();
    // The outlined texts' programs (nearest texel [0], filtered [1]), each built the first time a frame
    // draws such an outline.
    bool OutlineProgramReady(bool filtered);
    void UploadFrame(const FrameData& frame);
    // Grows a stream buffer to at least `bytes` and fills it.
    static void Stream(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);
    void BindInstances(int first) const;
    void DrawShadows(const FrameData& frame);
    void DrawBatches(const FrameData& frame, bool transparent);
    void DrawLines(const FrameData& frame);
    void DrawPost(const FrameData& frame);
    void DrawUi(const FrameData& frame);
    const Texture* FindTexture(int id) const;

    GlesOptions m_options;
    int m_width = 0;
    int m_height = 0;
    bool m_ready = false;
    bool m_hasFrame = false;
    int m_drawCalls = 0;

    // Every kind without shadows, built at set-up; its "u_kind" and the kind it was last told.
    gles::GlesProgram m_every;
    GLint m_everyKind = -1;
    int m_everyKindSet = -1;
    // Kinds drawn with their own programs from now on, and kinds the every-kind program drew this frame.
    bool m_ownProgram[static_cast<int>(ShaderKind::COUNT)] = {};
    bool m_everyDrew[static_cast<int>(ShaderKind::COUNT)] = {};
    // This frame drew some of the world (the every-kind program goes after one that drew none with it).
    bool m_frameDrewWorld = false;
    // This frame built or dropped a program (the set-up's programs count for the first frame).
    bool m_compiled = true;
    // The world's programs without shadows [0] and with them [1], each built on first use.
    gles::GlesProgram m_world[2][static_cast<int>(ShaderKind::COUNT)];
    bool m_worldTried[2][static_cast<int>(ShaderKind::COUNT)] = {};
    gles::GlesProgram m_shadow;
    gles::GlesProgram m_line;
    gles::GlesProgram m_post;
    gles::GlesProgram m_ui;
    gles::GlesProgram m_uiOutline[2];
    bool m_shadowBuilt = false;
    bool m_outlineBuilt[2] = {};
    bool m_postBuilt = false;
    GLint m_postScene = -1;
    GLint m_postGlitch = -1;
    GLint m_uiCanvas = -1;
    GLint m_uiTexture = -1;
    GLint m_uiAlphaOnly = -1;
    GLint m_outlineCanvas[2] = {-1, -1};
    GLint m_outlineTexture[2] = {-1, -1};
    GLint m_outlineColor[2] = {-1, -1};

    std::vector<Mesh> m_meshes;
    std::vector<Texture> m_textures;
    GLuint m_white = 0;

    GLuint m_frameUbo = 0;
    GLuint m_instanceVbo = 0;
    std::size_t m_instanceBytes = 0;
    GLuint m_lineVao = 0;
    GLuint m_lineVbo = 0;
    std::size_t m_lineBytes = 0;
    GLuint m_uiVao = 0;
    GLuint m_uiVbo = 0;
    std::size_t m_uiBytes = 0;
    GLuint m_emptyVao = 0;

    gles::GlesFrameTarget m_target;
    gles::GlesShadowMap m_shadowMap;
    bool m_shadowMapTried = false;
    bool m_targetTried = false;
    // This frame draws shadows: the map and the shadowed programs are there.
    bool m_frameShadows = false;
};

} // namespace platform
