// Making the offscreen frame and the shadow map, and checking the driver accepts them.
#include "platform/render/gl/GlesTargets.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform::gles {
namespace {

// Builds, binds and frees the two offscreen targets. Both follow one pattern: Create frees what
// was held, makes the GL objects and asks Complete about the framebuffer bound at that moment, and
// a Create that fails leaves nothing held, so valid() answers false. A frame goes through
// BindForDrawing, the drawing itself and then Resolve, after which texture() holds the finished
// picture. The GL calls, those made from the destructors included, need the context that owns the
// objects to be current.
bool Complete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    LogError("GL: the %s framebuffer is incomplete (0x%x)", what, status);
    return false;
}

GLuint ColorTexture(int width, int height) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the glitch's split reads between pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

} // namespace

GlesFrameTarget::~GlesFrameTarget() {
    Release();
}

void GlesFrameTarget::Release() {
    // Without multisampling both fields hold the same framebuffer name, so it is deleted once,
    // through m_resolveFbo.
    if (m_drawFbo && m_drawFbo != m_resolveFbo) glDeleteFramebuffers(1, &m_drawFbo);
    if (m_resolveFbo) glDeleteFramebuffers(1, &m_resolveFbo);
    if (m_colorRb) glDeleteRenderbuffers(1, &m_colorRb);
    if (m_depthRb) glDeleteRenderbuffers(1, &m_depthRb);
    if (m_texture) glDeleteTextures(1, &m_texture);
    // Zeroed names make a second Release do nothing and turn valid() false.
    m_drawFbo = m_resolveFbo = m_colorRb = m_depthRb = m_texture = 0;
}

bool GlesFrameTarget::Create(int width, int height, int samples) {
    Release();
    m_width = width;
    m_height = height;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 4 where the driver allows 8 gives 4, asking for 16 where it allows 4 gives 4, and
    // asking for 1 gives 0.
    m_samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    // A driver limit below 2 also ends as 0, the one value that means no multisampling in the
    // branch below.
    if (m_samples < 2) m_samples = 0;

    m_texture = ColorTexture(width, height);
    glGenFramebuffers(1, &m_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);

    glGenRenderbuffers(1, &m_depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthRb);
    if (m_samples == 0) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthRb);
        // Sharing the name is what tells Resolve and Release that there is no separate
        // multisampled framebuffer.
        m_drawFbo = m_resolveFbo;
        if (Complete("frame")) return true;
        Release();
        return false;
    }
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH_COMPONENT24, width, height);
    // The resolve framebuffer is still the bound one here, so it is checked with its colour
    // texture alone; the depth buffer goes to the multisampled framebuffer later.
    if (!Complete("resolve")) {
        Release();
        return false;
    }
    glGenRenderbuffers(1, &m_colorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_RGBA8, width, height);
    glGenFramebuffers(1, &m_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthRb);
    if (Complete("multisampled frame")) return true;
    // Without multisampling the picture is only rougher at the edges.
    LogWarning("GL: drawing without multisampling");
    // The retry frees the multisampled objects first, and 0 samples takes the branch above that
    // always returns, so this recurses once at most.
    return Create(width, height, 0);
}

void GlesFrameTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    glViewport(0, 0, m_width, m_height);
}

void GlesFrameTarget::Resolve() const {
    if (m_drawFbo == m_resolveFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
    // A multisampled blit needs equal source and destination rectangles, hence the full size on
    // both sides.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The samples' depth is not needed after the frame.
    const GLenum discard[] = {GL_DEPTH_ATTACHMENT};
    // Binding to GL_FRAMEBUFFER sets both the read and the draw binding, so the drawing
    // framebuffer is current on return; a later pass must bind its own target.
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, discard);
}

GlesShadowMap::~GlesShadowMap() {
    Release();
}

void GlesShadowMap::Release() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_texture) glDeleteTextures(1, &m_texture);
    m_fbo = m_texture = 0;
}

bool GlesShadowMap::Create(int size) {
    Release();
    m_size = size;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Compared in the sampler; linear filtering smooths each of the four taps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes where the reference depth is less than or equal to the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour writes and reads are switched off for this
    // framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (Complete("shadow")) return true;
    Release();
    return false;
}

void GlesShadowMap::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // The viewport is not part of the framebuffer's state, so it is set with every bind.
    glViewport(0, 0, m_size, m_size);
}

} // namespace platform::gles
