// The back end's offscreen targets: the frame (multisampled when it can be, resolved into a texture the post
// pass reads) and the shadow map (a depth texture compared in the shader).
#pragma once

#include <GLES3/gl3.h>

namespace platform::gles {

class GlesFrameTarget {
public:
    ~GlesFrameTarget();

    // (Re)makes the target; `samples` above 1 asks for multisampling, lowered to what the driver offers.
    bool Create(int width, int height, int samples);
    void Release();

    // Where the world is drawn.
    void BindForDrawing() const;
    // Resolves the samples into the texture (nothing to do without multisampling).
    void Resolve() const;
    GLuint texture() const { return m_texture; }
    int samples() const { return m_samples; }
    bool valid() const { return m_drawFbo != 0; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    GLuint m_drawFbo = 0;
    GLuint m_colorRb = 0;
    GLuint m_depthRb = 0;
    GLuint m_resolveFbo = 0;
    GLuint m_texture = 0;
};

class GlesShadowMap {
public:
    ~GlesShadowMap();

    bool Create(int size);
    void Release();
    void BindForDrawing() const;
    GLuint texture() const { return m_texture; }
    int size() const { return m_size; }
    bool valid() const { return m_fbo != 0; }

private:
    int m_size = 0;
    GLuint m_fbo = 0;
    GLuint m_texture = 0;
};

} // namespace platform::gles
