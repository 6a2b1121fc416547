// The interface between the renderer and a graphics API: meshes and textures made at start-up, one frame
// drawn from a FrameData, and the finished frame read back for a screenshot.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/RenderTypes.h"

namespace platform {

enum class TextureFormat : std::uint8_t {
    // Four bytes a pixel.
    Rgba8,
    // One byte a pixel, read as coverage (a glyph atlas): drawn as the vertex colour with that alpha.
    Alpha8
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual const char* name() const = 0;
    // False when the back end could not set itself up; the renderer then draws nothing but stays valid.
    virtual bool ready() const = 0;

    // The framebuffer size in pixels.
    virtual void Resize(int width, int height) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Start-up: the mesh the renderer's batches call `id`. Uploading an id again replaces it.
    virtual void UploadMesh(int id, const MeshData& mesh) = 0;

    // Texture ids start at 1; 0 means failure (and, in a UI batch, plain white).
    virtual int CreateTexture(int width, int height, TextureFormat format, const void* pixels) = 0;
    virtual bool UpdateTexture(int texture, int x, int y, int width, int height, const void* pixels) = 0;
    virtual void DestroyTexture(int texture) = 0;

    virtual void Render(const FrameData& frame) = 0;
    // Draw calls of the last frame.
    virtual int drawCalls() const = 0;

    // The last finished frame as RGBA bytes, bottom row first (as GL reads it). `rgba` is resized only when
    // too small. False when there is no frame.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

} // namespace platform
