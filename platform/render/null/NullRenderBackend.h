// The back end that draws nothing: every call is valid and checked, draw calls are counted as a GL back end
// would make them, and a capture is a picture of the sky colour. The default in tests and headless runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/RenderBackend.h"

namespace platform {

// Stands in for a real back end by keeping only the bookkeeping: sizes, a mesh count, texture
// slots and the last frame's draw calls and background. Uploads and texture calls fill that state,
// Render checks the batches against it, and ReadPixels paints the remembered background at the
// current size. Pixel and vertex contents are not stored. Bad input is logged or refused by return
// value, and the frame is still counted.
class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(int width = 720, int height = 1280) : m_width(width), m_height(height) {
        m_textures.reserve(64);
    }

    const char* name() const override { return "null"; }
    bool ready() const override { return true; }

    void Resize(int width, int height) override {
        m_width = width;
        m_height = height;
    }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

    void UploadMesh(int id, const MeshData& mesh) override {
        if (id < 0) return LogError("NullRenderBackend: mesh id %d is negative", id);
        // Holds the highest id plus one, not the number of uploads: a first upload with id 4 gives
        // 5, and ids 0 to 3 then pass the check in Render as well.
        m_meshCount = std::max(m_meshCount, id + 1);
        // A running total, so uploading the same id again adds its vertices again.
        m_vertices += mesh.vertexCount();
    }

    int CreateTexture(int width, int height, TextureFormat, const void*) override {
        if (width <= 0 || height <= 0) return 0;
        m_textures.push_back({width, height, true});
        // The id is the slot index plus one, which leaves 0 free to mean failure.
        return static_cast<int>(m_textures.size());
    }
    bool UpdateTexture(int texture, int x, int y, int width, int height, const void*) override {
        const Texture* t = Find(texture);
        // Touching the edge is allowed: in a texture 64 wide, x 60 with width 4 passes and width 5
        // is refused.
        if (!t || x < 0 || y < 0 || width < 0 || height < 0 || x + width > t->width ||
            y + height > t->height) {
            LogError("NullRenderBackend: update of texture %d at %d,%d size %d x %d is outside it", texture,
                     x, y, width, height);
            return false;
        }
        return true;
    }
    void DestroyTexture(int texture) override {
        // The slot stays in the vector, so the other ids keep their meaning and a destroyed id is
        // not handed out again.
        if (Texture* t = Find(texture)) t->alive = false;
    }

    void Render(const FrameData& frame) override {
        for (const DrawBatch& b : frame.batches) {
            if (b.mesh < 0 || b.mesh >= m_meshCount || b.first < 0 ||
                b.first + b.count > static_cast<int>(frame.instances.size())) {
                // Logged once in the object's lifetime, so a fault repeated every frame does not
                // flood the log.
                if (!m_badBatchLogged)
                    LogError("NullRenderBackend: a batch refers to a mesh or instances it lacks");
                m_badBatchLogged = true;
            }
        }
        m_drawCalls = CountDrawCalls(frame);
        m_background = frame.background;
        ++m_frames;
    }
    int drawCalls() const override { return m_drawCalls; }

    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        // There is no picture until the first Render, nor at an empty size.
        if (m_frames == 0 || m_width <= 0 || m_height <= 0) return false;
        width = m_width;
        height = m_height;
        const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        // The buffer only grows, so it may stay longer than the picture; the valid part is width *
        // height * 4 bytes, 3,686,400 at 720 x 1280.
        if (rgba.size() < size) rgba.resize(size);
        const Color32 c = m_background.WithAlpha(1.0f).ToColor32();
        for (std::size_t i = 0; i < size; i += 4) {
            rgba[i] = c.r;
            rgba[i + 1] = c.g;
            rgba[i + 2] = c.b;
            rgba[i + 3] = c.a;
        }
        return true;
    }

    int frames() const { return m_frames; }
    int meshCount() const { return m_meshCount; }
    long long uploadedVertices() const { return m_vertices; }
    int liveTextures() const {
        return static_cast<int>(
            std::count_if(m_textures.begin(), m_textures.end(), [](const Texture& t) { return t.alive; }));
    }

private:
    struct Texture {
        int width = 0;
        int height = 0;
        bool alive = false;
    };
    Texture* Find(int id) {
        // Ids run from 1 to the slot count; anything else, or a destroyed texture, gives null.
        if (id < 1 || id > static_cast<int>(m_textures.size())) return nullptr;
        Texture& t = m_textures[static_cast<std::size_t>(id - 1)];
        return t.alive ? &t : nullptr;
    }

    int m_width;
    int m_height;
    int m_meshCount = 0;
    long long m_vertices = 0;
    std::vector<Texture> m_textures;
    int m_drawCalls = 0;
    int m_frames = 0;
    Color m_background{0.0f, 0.0f, 0.0f, 1.0f};
    bool m_badBatchLogged = false;
};

} // namespace platform
