// The render stage of the frame: walks the scene, culls against the main camera, batches instances and hands
// the frame to a back end; draws the UI list on top, applies the glitch post pass and serves screen captures.
//
// A host makes a back end (GL on desktop and web, null in tests), a Renderer on it, sets it as the engine's
// render stage, calls Resize when the framebuffer changes and EndFrame after each RunFrame (before swapping):
//
//   platform::GlesRenderBackend backend(width, height);     // the current GL context
//   platform::Renderer renderer(backend);
//   engine.SetRenderStage(&renderer);
//   ... engine.RunFrame(dt); renderer.EndFrame(); swap buffers ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/UiDrawList.h"

namespace platform {

class Camera;
class MeshLibrary;
class RenderBackend;
enum class TextureFormat : std::uint8_t;

class Renderer : public FrameStage {
public:
    explicit Renderer(RenderBackend& backend, MeshLibrary* meshes = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer screen captures go to (the last one made).
    static Renderer* Current();

    // ---- settings ----
    // Shadows from the light; the game sets it from the player's setting.
    bool useShadows = false;
    LightSettings light;
    // Depth below the path over which gradient materials reach their far (sky) colour.
    float gradientDepth = 24.0f;
    // The shade under the path's slab on the gradient surfaces; none by default.
    ContactBand contactBand;

    void Resize(int width, int height);
    int width() const;
    int height() const;

    // The frame: the scene of `engine`, seen by Camera::main.
    void Run(Engine& engine) override;
    // Serves captures asked for after the frame was drawn (end-of-frame routines); call before swapping.
    void EndFrame();

    // Writes the finished frame to a PNG at the end of this frame. Each request is served once.
    void RequestCapture(const std::string& path);
    // The finished frame, RGBA, top row first; false when there is none. Allocates on first use only.
    bool CaptureToMemory(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // The interface layer, drawn on top of every frame until it is cleared.
    UiDrawList& ui() { return m_ui; }
    int CreateTexture(int width, int height, TextureFormat format, const void* pixels);
    bool UpdateTexture(int texture, int x, int y, int width, int height, const void* pixels);
    void DestroyTexture(int texture);

    // ---- the last frame ----
    int drawCalls() const { return m_drawCalls; }
    int batchCount() const { return static_cast<int>(m_list.batches().size()); }
    int instanceCount() const { return m_list.instanceCount(); }
    const SceneCollector::Stats& stats() const { return m_collector.stats(); }
    const FrameData& lastFrame() const { return m_frame; }
    const RenderList& renderList() const { return m_list; }

private:
    void UploadMeshes();
    bool SetUpView(Camera* camera, SceneCollector::View& view);
    void SetUpShadows();
    void ServeCaptures();

    RenderBackend& m_backend;
    MeshLibrary& m_meshes;
    int m_uploadedMeshes = 0;
    RenderList m_list;
    SceneCollector m_collector;
    UiDrawList m_ui;
    FrameData m_frame;
    int m_drawCalls = 0;
    bool m_drawn = false;
    bool m_warnedNoCamera = false;
    std::vector<std::string> m_captures;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace platform
