// The GL back end's resources: programs, buffers, meshes, textures and targets, made with the current
// context.
#include "platform/render/gl/GlesRenderBackend.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/log/Log.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/gl/GlesShaders.h"

namespace platform {

using namespace gles;

// Matches by case-sensitive substring, so a name counts wherever it stands in the driver's
// renderer string. An empty string matches none and so counts as hardware.
bool IsSoftwareRenderer(std::string_view renderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

// Needs the GL context current on the calling thread. Without one it returns before making any GL
// object. Sizes are raised to at least 1, and m_ready is decided only at the end, once the
// programs and, with multisampling, the offscreen frame are made; until it is true Render only
// clears the screen.
GlesRenderBackend::GlesRenderBackend(int width, int height, const GlesOptions& options)
    : m_options(options), m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        LogError("GL: no current context; the GL renderer draws nothing");
        return;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log("GL: %s on %s", version, renderer ? renderer : "?");
    // The automatic setting becomes a real count here, 0 for software and 4 otherwise, because
    // Render and Resize use msaaSamples as a plain number. A missing renderer string gets 4.
    if (m_options.msaaSamples == GlesOptions::AUTO_SAMPLES)
        m_options.msaaSamples = IsSoftwareRenderer(renderer ? renderer : "") ? 0 : 4;
    m_meshes.reserve(64);
    m_textures.reserve(64);

    glGenBuffers(1, &m_frameUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, m_frameUbo);
    // UploadFrame fills this with glBufferSubData, which cannot enlarge a buffer. Its block is 3 *
    // 64 + 8 * 16 = 320 bytes, so 512 leaves room; a block grown past that needs a larger store
    // here.
    glBufferData(GL_UNIFORM_BUFFER, 512, nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &m_instanceVbo);
    glGenBuffers(1, &m_lineVbo);
    glGenBuffers(1, &m_uiVbo);
    // DrawPost draws its three vertices with this array bound; it has no attributes enabled, so no
    // vertex buffer is read.
    glGenVertexArrays(1, &m_emptyVao);

    glGenVertexArrays(1, &m_lineVao);
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
    glEnableVertexAttribArray(0);
    // The vertex array records which buffer is bound to GL_ARRAY_BUFFER at this call, so m_lineVbo
    // has to be bound first. Stream later replaces the store of the same buffer name, which keeps
    // these pointers good; only a change to LineVertex touches them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));

    glGenVertexArrays(1, &m_uiVao);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, reach)));
    glBindVertexArray(0);

    // DrawUi binds this single white texel for a batch whose texture id FindTexture does not know,
    // so the same program serves batches with and without a texture.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const bool programs = BuildPrograms();
    // Without multisampling the offscreen frame is only needed while the glitch shows, so it is made then;
    // the shadow map likewise when shadows are first switched on: most players never do, and it is large.
    const bool target =
        m_options.msaaSamples < 2 || m_target.Create(m_width, m_height, m_options.msaaSamples);
    m_ready = programs && target;
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) LogError("GL: error 0x%x while setting up", err);
    if (!m_ready) LogError("GL: the renderer could not be set up; frames are cleared only");
}

// The context must still be current here and until the members are gone too, since the programs
// are destroyed after this body. The zero checks pass over mesh ids never uploaded and texture
// slots already freed.
GlesRenderBackend::~GlesRenderBackend() {
    for (Mesh& m : m_meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
    }
    for (Texture& t : m_textures)
        if (t.id) glDeleteTextures(1, &t.id);
    const GLuint buffers[] = {m_frameUbo, m_instanceVbo, m_lineVbo, m_uiVbo};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    const GLuint arrays[] = {m_lineVao, m_uiVao, m_emptyVao};
    for (GLuint a : arrays)
        if (a) glDeleteVertexArrays(1, &a);
    if (m_white) glDeleteTextures(1, &m_white);
}

// Builds a variant on first request and keeps it in the slot for its kind and shadow setting. The
// tried flag goes up before the build, so a failing source is compiled and logged once, not every
// frame. The result may be invalid, so callers test valid().
const GlesProgram& GlesRenderBackend::WorldProgram(ShaderKind kind, bool shadows) {
    const int k = static_cast<int>(kind), s = shadows ? 1 : 0;
    GlesProgram& p = m_world[s][k];
    if (m_worldTried[s][k]) return p;
    m_worldTried[s][k] = true;
    m_compiled = true;
    char define[80];
    // The defines choose the variant inside one shared source: kind 2 with shadows gives KIND 2
    // and SHADOWS 1. Both stages get the same text, so they agree on what passes between them.
    std::snprintf(define, sizeof define, "#define KIND %d\n#define SHADOWS %d\n", k, s);
    if (!p.Build(ShaderKindName(kind), {define, FRAME_BLOCK, WORLD_VERTEX},
                 {define, HIGH_PRECISION, FRAME_BLOCK, WORLD_FRAGMENT}))
        return p;
    p.BindBlock("Frame", FRAME_BLOCK_BINDING);
    if (shadows) {
        GLint used = 0;
        // glUniform1i writes to the program in use, so this one is selected briefly and the
        // earlier one put back. DrawBatches remembers the last program it selected and skips
        // glUseProgram for the same id; a changed selection left here would make it draw with the
        // wrong one.
        glGetIntegerv(GL_CURRENT_PROGRAM, &used);
        glUseProgram(p.id());
        glUniform1i(p.Uniform("u_shadowMap"), SHADOW_UNIT);
        glUseProgram(static_cast<GLuint>(used));
    }
    return p;
}

// Picks in order: the shadowed variant when this frame has shadows, the kind's own program once
// MoveOneKind has allowed it or the every-kind one is gone, and otherwise the every-kind program.
// The result can be invalid when nothing built; DrawBatches then skips the batch.
const GlesProgram& GlesRenderBackend::BatchProgram(ShaderKind kind) {
    const int k = static_cast<int>(kind);
    if (m_frameShadows) {
        // A shadowed variant that did not build draws its kind without shadows rather than not at all.
        const GlesProgram& shadowed = WorldProgram(kind, true);
        if (shadowed.valid()) return shadowed;
    }
    if (m_ownProgram[k] || !m_every.valid()) {
        const GlesProgram& own = WorldProgram(kind, false);
        // A kind whose own program does not build stays with the every-kind one.
        if (own.valid() || !m_every.valid()) return own;
    }
    // Tells MoveOneKind that this kind still leans on the shared program, which makes it a
    // candidate to move and keeps the program from being released after this frame.
    m_everyDrew[k] = true;
    return m_every;
}

// m_every must be the program in use. A uniform's value stays with its program when others are
// selected, so the remembered kind holds across batches and frames, and a run of batches of one
// kind writes it once.
void GlesRenderBackend::SetKind(ShaderKind kind) {
    const int k = static_cast<int>(kind);
    if (k == m_everyKindSet) return;
    m_everyKindSet = k;
    glUniform1i(m_everyKind, k);
}

// Runs at the end of a frame and lets at most one kind move, which spreads the compiling over
// frames. If kinds 0, 1 and 3 share the program in frame 1, they move after frames 1, 2 and 3;
// each builds its own in the next frame. Frame 4 draws without the shared program, which is then
// released.
void GlesRenderBackend::MoveOneKind() {
    bool moved = false, drew = false;
    for (int k = 0; k < static_cast<int>(ShaderKind::COUNT); ++k) {
        // Read before the flag is cleared below. The loop runs on after a kind has moved, because
        // the flags of the remaining kinds must be cleared for the next frame as well.
        drew = drew || m_everyDrew[k];
        if (m_everyDrew[k] && !m_ownProgram[k] && !moved) {
            m_ownProgram[k] = true;
            moved = true;
        }
        m_everyDrew[k] = false;
    }
    // Copied and cleared ahead of the early return below, so the flag never carries into the next
    // frame. A frame that drew no world batch, such as one with only the interface, says nothing
    // about which programs are needed and releases none.
    const bool drewWorld = m_frameDrewWorld;
    m_frameDrewWorld = false;
    // A kind whose own program did not build keeps it for good.
    for (int k = 0; k < static_cast<int>(ShaderKind::COUNT); ++k)
        if (m_worldTried[0][k] && !m_world[0][k].valid()) return;
    // Once a frame draws the world without it (every kind shown has its own program, or the frame is
    // shadowed) it is only memory: a software renderer keeps each program's machine code. A kind first
    // shown later compiles its own program straight away.
    if (drewWorld && !drew && m_every.valid()) {
        m_every.Release();
        // Dropping a program counts as a change too, so ReturnCompilerScratch, which Render calls
        // next, hands the freed memory back.
        m_compiled = true;
    }
}

void GlesRenderBackend::ReturnCompilerScratch() {
    if (!m_compiled) return;
    m_compiled = false;
#if defined(__GLIBC__)
    // A software renderer compiles a program's machine code at its first draw, in a heap burst of a few
    // MB that the allocator keeps after it is freed; given back, it does not add up over the start-up
    // frames, each of which compiles. Only on frames that built or dropped a program: a handful a session.
    malloc_trim(0);
#endif
}

// All three programs must build for the renderer to be ready. Each build stands to the left of "&&
// ok", so a failure does not stop the later ones and the log shows every broken shader at once.
bool GlesRenderBackend::BuildPrograms() {
    // The every-kind program draws the first frame, and proves the world's source builds here; each kind's
    // own program follows when the kind moves to it.
    const char* every = "#define KIND_UNIFORM 1\n#define SHADOWS 0\n";
    bool ok = m_every.Build("World", {every, FRAME_BLOCK, WORLD_VERTEX},
                            {every, HIGH_PRECISION, FRAME_BLOCK, WORLD_FRAGMENT});
    m_every.BindBlock("Frame", FRAME_BLOCK_BINDING);
    m_everyKind = m_every.Uniform("u_kind");
    // The shadow pass and the full-screen copy are built when first needed: most sessions use neither.
    ok = m_line.Build("Line", {FRAME_BLOCK, LINE_VERTEX}, {HIGH_PRECISION, FRAME_BLOCK, LINE_FRAGMENT}) && ok;
    m_line.BindBlock("Frame", FRAME_BLOCK_BINDING);
    ok = m_ui.Build("UI", {UI_VERTEX}, {HIGH_PRECISION, UI_FRAGMENT}) && ok;
    m_uiCanvas = m_ui.Uniform("u_canvas");
    m_uiTexture = m_ui.Uniform("u_texture");
    m_uiAlphaOnly = m_ui.Uniform("u_alphaOnly");
    glUseProgram(0);
    return ok;
}

// Tries once and remembers the outcome. UploadFrame asks for it together with the shadow map, and
// on failure releases the map, so the frame is drawn unshadowed.
bool GlesRenderBackend::ShadowProgramReady() {
    if (!m_shadowBuilt) {
        m_shadowBuilt = true;
        m_compiled = true;
        if (m_shadow.Build("Shadow", {FRAME_BLOCK, SHADOW_VERTEX}, {HIGH_PRECISION, SHADOW_FRAGMENT}))
            m_shadow.BindBlock("Frame", FRAME_BLOCK_BINDING);
    }
    return m_shadow.valid();
}

// Render asks only after the offscreen frame is wanted and valid, so other sessions never compile
// this. A failure sends the world straight to the screen from then on.
bool GlesRenderBackend::PostProgramReady() {
    if (!m_postBuilt) {
        m_postBuilt = true;
        m_compiled = true;
        if (m_post.Build("Post", {POST_VERTEX}, {HIGH_PRECISION, POST_FRAGMENT})) {
            m_postScene = m_post.Uniform("u_scene");
            m_postGlitch = m_post.Uniform("u_glitch");
        } else {
            LogWarning("GL: no full-screen pass; the world is drawn straight to the screen");
        }
    }
    return m_post.valid();
}

// The filtered and unfiltered variants are separate programs, at index 1 and 0, each with its own
// uniform locations. Each is tried once, and DrawUi skips the outlined batches of a variant that
// failed.
bool GlesRenderBackend::OutlineProgramReady(bool filtered) {
    const int f = filtered ? 1 : 0;
    GlesProgram& p = m_uiOutline[f];
    if (!m_outlineBuilt[f]) {
        m_outlineBuilt[f] = true;
        m_compiled = true;
        if (p.Build("UI outline", {UI_OUTLINE_VERTEX},
                    {filtered ? "#define FILTERED 1\n" : "#define FILTERED 0\n", HIGH_PRECISION,
                     UI_OUTLINE_FRAGMENT})) {
            m_outlineCanvas[f] = p.Uniform("u_canvas");
            m_outlineTexture[f] = p.Uniform("u_texture");
            m_outlineColor[f] = p.Uniform("u_outline");
        } else {
            LogWarning("GL: no outline program; texts over the scene are drawn without their outline");
        }
    }
    return p.valid();
}

void GlesRenderBackend::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == m_width && height == m_height)) return;
    m_width = width;
    m_height = height;
    // The old picture no longer matches the size, so ReadPixels refuses until the next Render.
    m_hasFrame = false;
    // Only an existing offscreen frame is remade; one not made yet takes the new size when Render
    // first needs it. If remaking fails, frames are only cleared from here on.
    if (m_ready && m_target.valid() && !m_target.Create(width, height, m_options.msaaSamples))
        m_ready = false;
}

void GlesRenderBackend::UploadMesh(int id, const MeshData& mesh) {
    if (id < 0 || !glGetString(GL_VERSION)) return;
    // The caller's id is the index itself. Uploading id 5 first makes six entries, and 0 to 4 keep
    // a zero vertex array, which the draw loops skip. Resizing can move the entries, so the
    // reference is taken afterwards.
    if (static_cast<std::size_t>(id) >= m_meshes.size()) m_meshes.resize(static_cast<std::size_t>(id) + 1);
    Mesh& m = m_meshes[static_cast<std::size_t>(id)];
    // A second upload to the same id keeps its vertex array and buffer and replaces only the data
    // and the vertex count.
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    m.vertices = static_cast<GLsizei>(mesh.vertices.size());
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(ATTR_POSITION);
    glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(ATTR_NORMAL);
    glVertexAttribPointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(ATTR_UV);
    glVertexAttribPointer(ATTR_UV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // The instance attributes step once per instance; their pointers are set per batch.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    // Relies on the model's four columns, both colours and the params occupying one unbroken run
    // of locations. The enables and divisors are stored in this mesh's vertex array, so
    // BindInstances need only move the pointers.
    for (GLuint a = ATTR_MODEL; a <= ATTR_PARAMS; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), nullptr);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

// Returns the slot index plus one, so 0 is free to mean no texture, as for a size that is not
// positive. Null pixels reserve the storage with undefined contents, to be filled through
// UpdateTexture.
int GlesRenderBackend::CreateTexture(int width, int height, TextureFormat format, const void* pixels) {
    if (width <= 0 || height <= 0) return 0;
    Texture t{0, format, width, height};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows come without padding. With GL's default of 4, a one-byte format 5 texels wide would be
    // read at 8 bytes a row, skewing the image and running past its end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::Alpha8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // the texture would be incomplete and not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A freed slot is taken again, so ids stay small.
    for (std::size_t i = 0; i < m_textures.size(); ++i) {
        // After texture 2 of 3 is destroyed, the next one made is 2 again, so an id must not be
        // used once destroyed: it may name another texture.
        if (m_textures[i].id == 0) {
            m_textures[i] = t;
            return static_cast<int>(i) + 1;
        }
    }
    m_textures.push_back(t);
    return static_cast<int>(m_textures.size());
}

// Gives null for 0, an id out of range or a freed slot. The pointer leads into m_textures, so it
// must not be kept across CreateTexture, which can move the entries.
const GlesRenderBackend::Texture* GlesRenderBackend::FindTexture(int id) const {
    if (id < 1 || id > static_cast<int>(m_textures.size())) return nullptr;
    const Texture& t = m_textures[static_cast<std::size_t>(id - 1)];
    return t.id ? &t : nullptr;
}

bool GlesRenderBackend::UpdateTexture(int texture, int x, int y, int width, int height, const void* pixels) {
    const Texture* t = FindTexture(texture);
    // A rectangle may touch the edge: in a texture 64 wide, x 60 with width 4 passes and width 5
    // is refused. An unknown id or null pixels end in the same message.
    if (!t || !pixels || x < 0 || y < 0 || width < 0 || height < 0 || x + width > t->width ||
        y + height > t->height) {
        LogError("GL: update of texture %d at %d,%d size %d x %d is outside it", texture, x, y, width,
                 height);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, t->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum layout = t->format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

void GlesRenderBackend::DestroyTexture(int texture) {
    if (!FindTexture(texture)) return;
    Texture& t = m_textures[static_cast<std::size_t>(texture - 1)];
    glDeleteTextures(1, &t.id);
    // The zero id marks the slot free for CreateTexture. The list is not shortened, since that
    // would shift the ids of the others.
    t = Texture{};
}

void GlesRenderBackend::Stream(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The store at least doubles when it must grow and never shrinks: from 1000 bytes, a need of
    // 1200 gives 2000 and a need of 5000 gives 5000. Slowly growing frames thus seldom change its
    // size.
    if (bytes > capacity) capacity = std::max(bytes, 2 * capacity);
    // A fresh store each frame, so the driver never waits for the previous frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Fails until a frame has been drawn at the current size. Rows come bottom first, as GL stores
// them. The vector only grows, so it can be longer than the picture; width * height * 4 is the
// part that counts.
bool GlesRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!m_hasFrame) return false;
    width = m_width;
    height = m_height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() < size) rgba.resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

} // namespace platform
