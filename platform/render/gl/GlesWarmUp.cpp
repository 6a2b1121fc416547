// The warm-up frames: a throwaway back end draws one triangle the way the window's frames draw that part.
#include "platform/render/gl/GlesWarmUp.h"

#include <cstdint>

#include <GLES3/gl3.h>

#include "platform/render/MeshData.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/gl/GlesRenderBackend.h"

namespace platform {
namespace {

// The first frame draws every kind through one program, the second moves the kind to its own.
constexpr int FRAMES = 2;
constexpr int SIZE = 16;

MeshData Triangle() {
    MeshData m;
    m.name = "warm-up";
    m.vertices = {{{-1.0f, -1.0f, 0.5f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f}},
                  {{0.0f, 1.0f, 0.5f}, {0.0f, 0.0f, -1.0f}, {0.5f, 1.0f}},
                  {{1.0f, -1.0f, 0.5f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f}}};
    return m;
}

void DrawFrames(GlesRenderBackend& backend, const FrameData& frame) {
    for (int f = 0; f < FRAMES; ++f)
        backend.Render(frame);
    glFinish();
}

} // namespace

void GlesWarmUp::DrawWorld(ShaderKind kind) {
    GlesRenderBackend backend(SIZE, SIZE);
    if (!backend.ready()) return;
    backend.UploadMesh(0, Triangle());
    const InstanceData instance{};
    DrawBatch batch;
    batch.shader = kind;
    batch.count = 1;
    FrameData frame;
    frame.width = frame.height = SIZE;
    frame.instances = {&instance, 1};
    frame.batches = {&batch, 1};
    DrawFrames(backend, frame);
}

void GlesWarmUp::DrawInterface() {
    GlesRenderBackend backend(SIZE, SIZE);
    if (!backend.ready()) return;
    const std::uint8_t texel[4] = {255, 255, 255, 255};
    const int atlas = backend.CreateTexture(1, 1, TextureFormat::Alpha8, texel);
    UiDrawList ui(64, 8);
    ui.AddGlyph({0.0f, 0.0f, 8.0f, 8.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, Color{}, atlas);
    ui.AddRect({0.0f, 0.0f, 8.0f, 8.0f}, Color{});
    ui.SetClip({0.0f, 0.0f, 4.0f, 4.0f});
    ui.AddGlyph({0.0f, 0.0f, 8.0f, 8.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, Color{}, atlas);
    ui.AddRect({0.0f, 0.0f, 8.0f, 8.0f}, Color{});
    ui.ClearClip();
    FrameData frame;
    frame.width = frame.height = SIZE;
    frame.ui = &ui;
    DrawFrames(backend, frame);
}

} // namespace platform
