// One frame: camera and light set-up, the scene walk into the batch list, the back end's draw, captures.
#include "platform/render/Renderer.h"

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

// The newest renderer that still lives. When it is destroyed this becomes null, even if an older
// renderer is still around.
Renderer* g_current = nullptr;

// Texels of the shadow map; the light's box moves in whole texels so shadow edges do not crawl.
constexpr float SHADOW_MAP_TEXELS = 2048.0f;
constexpr float SHADOW_EYE_DISTANCE = 80.0f;

} // namespace

// The back end and the mesh library are held by reference and must outlive the renderer. The back
// end is already called here, through UploadMeshes, so it has to be set up first.
Renderer::Renderer(RenderBackend& backend, MeshLibrary* meshes)
    : m_backend(backend), m_meshes(meshes ? *meshes : MeshLibrary::Shared()), m_collector(m_meshes) {
    m_captures.reserve(4);
    UploadMeshes();
    g_current = this;
}

// A newer renderer may have taken over as the current one, so only the renderer's own entry is
// cleared.
Renderer::~Renderer() {
    if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current() {
    return g_current;
}

// A zero or negative size returns before the back end is touched. The camera gets its aspect at
// once; SetUpView sets it again each frame, for a camera that becomes the main one later.
void Renderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogWarning("Renderer: a framebuffer of %d x %d is not drawable; the size is kept", width, height);
        return;
    }
    m_backend.Resize(width, height);
    if (Camera::main) Camera::main->aspect = static_cast<float>(width) / static_cast<float>(height);
}

int Renderer::width() const {
    return m_backend.width();
}
int Renderer::height() const {
    return m_backend.height();
}

// Mesh ids run from 0 without gaps and m_uploadedMeshes is the next one to send: with 8 sent and
// 10 in the library, 8 and 9 go out. A mesh already sent is not sent again.
void Renderer::UploadMeshes() {
    // Meshes a game adds at start-up join the back end before the next frame.
    for (; m_uploadedMeshes < m_meshes.count(); ++m_uploadedMeshes)
        m_backend.UploadMesh(m_uploadedMeshes, m_meshes.Get(m_uploadedMeshes));
}

// Fills the camera's part of m_frame and the collector's view. Without a camera only the size and
// a black background are set: the matrices and fog in m_frame stay as the last camera left them,
// and the caller must hide the scene. The warning is logged once in the renderer's life.
bool Renderer::SetUpView(Camera* camera, SceneCollector::View& view) {
    m_frame.width = m_backend.width();
    m_frame.height = m_backend.height();
    if (!camera || !camera->nodePtr()) {
        if (!m_warnedNoCamera) LogWarning("Renderer: there is no main camera; only the interface is drawn");
        m_warnedNoCamera = true;
        m_frame.background = Color::BLACK;
        return false;
    }
    // A height of 0 would divide by zero, so the camera then keeps its former aspect. This comes
    // before Projection() is asked for below.
    if (m_frame.height > 0)
        camera->aspect = static_cast<float>(m_frame.width) / static_cast<float>(m_frame.height);
    const Node& node = camera->node();
    m_frame.view = camera->View();
    m_frame.projection = camera->Projection();
    m_frame.viewProjection = m_frame.projection * m_frame.view;
    m_frame.cameraPosition = node.position();
    m_frame.cameraForward = node.forward();
    m_frame.background = camera->backgroundColor;
    m_frame.fogStart = camera->fogStart;
    m_frame.fogEnd = camera->fogEnd;
    view.frustum = Frustum(m_frame.viewProjection);
    view.position = m_frame.cameraPosition;
    view.forward = m_frame.cameraForward;
    view.rotation = node.rotation();
    view.orthographic = camera->orthographic;
    view.background = camera->backgroundColor;
    return true;
}

// Needs the finished shadow batches and the normalised light direction already in m_frame, so Run
// calls it last before the draw. Without a single caster the shadow pass is off.
void Renderer::SetUpShadows() {
    m_frame.shadows = useShadows && !m_frame.shadowBatches.empty();
    if (!m_frame.shadows) return;
    // The light's box is centred where the camera looks at the path's height.
    const glm::vec3 eye = m_frame.cameraPosition, fwd = m_frame.cameraForward;
    // Follows the view ray down to y = 0: from a height of 10 with fwd.y = -0.5 it is 20 units
    // long. A level or rising view never gets there, or only very far off, so a point 20 units
    // ahead is taken instead.
    const glm::vec3 focus = fwd.y < -0.05f ? eye + fwd * (-eye.y / fwd.y) : eye + fwd * 20.0f;
    const glm::vec3 dir = m_frame.light.direction;
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light takes z as up.
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAtLH(focus - dir * SHADOW_EYE_DISTANCE, focus, up);
    // The half side is at least 1, since a box of no width would make the projection divide by
    // zero.
    const float d = light.shadowDistance > 1.0f ? light.shadowDistance : 1.0f;
    const float texel = 2.0f * d / SHADOW_MAP_TEXELS;
    const glm::vec4 f = lightView * glm::vec4(focus, 1.0f);
    const glm::vec2 snap(std::round(f.x / texel) * texel - f.x, std::round(f.y / texel) * texel - f.y);
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * lightView;
    // Depth runs from 1 to 160 with the focus at 80, in the middle, so casters on both sides of it
    // fit in the box.
    const glm::mat4 lightProj = glm::orthoLH_NO(-d, d, -d, d, 1.0f, 2.0f * SHADOW_EYE_DISTANCE);
    m_frame.lightViewProjection = lightProj * lightView;
}

// The order matters: new meshes reach the back end before a batch can name them, the list is
// finished before its spans are read, and the light is settled before the shadows are set up.
void Renderer::Run(Engine& engine) {
    UploadMeshes();
    m_list.Begin();
    SceneCollector::View view;
    const bool haveCamera = SetUpView(Camera::main, view);
    // The walk runs without a camera too, so the statistics start afresh and every mesh renderer
    // learns it was not seen.
    view.hidden = !haveCamera;
    view.shadows = useShadows;
    m_collector.Collect(engine.scene(), view, m_list);
    m_list.Finish();

    m_frame.gradientDepth = gradientDepth > 0.01f ? gradientDepth : 0.01f;
    m_frame.light = light;
    m_frame.contactBand = contactBand;
    // A direction of zero length cannot be normalised, so it becomes straight down. Only the
    // frame's copy changes, not the public setting.
    m_frame.light.direction =
        glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0.0f, -1.0f, 0.0f);
    // These spans point into the list's and the collector's own buffers; nothing is copied, and
    // the next Run overwrites what they show.
    m_frame.instances = m_list.instances();
    m_frame.batches = m_list.batches();
    m_frame.shadowBatches = m_list.shadowBatches();
    m_frame.lineVertices = m_collector.lineVertices();
    m_frame.ui = &m_ui;
    m_frame.glitch = m_collector.stats().glitch;
    m_frame.glitchFade = m_collector.stats().glitchFade;
    m_frame.groundTop = m_collector.groundTop();
    // Wraps every 1000 seconds, so 1000.25 becomes 0.25. The remainder is taken in double, before
    // narrowing, which keeps the float fine enough for smooth animation in a long session.
    m_frame.time = static_cast<float>(std::fmod(engine.clock().realtime(), 1000.0));
    SetUpShadows();

    m_backend.Render(m_frame);
    m_drawCalls = m_backend.drawCalls();
    m_drawn = true;
    ServeCaptures();
}

void Renderer::EndFrame() {
    ServeCaptures();
}

void Renderer::RequestCapture(const std::string& path) {
    if (path.empty()) {
        LogWarning("Renderer: a screen capture needs a file path; ignored");
        return;
    }
    m_captures.push_back(path);
}

// One read of the frame serves all waiting paths. Requests made before the first frame wait for
// it; after that each is dropped once tried, even when the read or the file fails.
void Renderer::ServeCaptures() {
    if (m_captures.empty() || !m_drawn) return;
    int w = 0, h = 0;
    const bool have = m_backend.ReadPixels(m_pixels, w, h);
    for (const std::string& path : m_captures) {
        if (!have) {
            LogError("Renderer: no finished frame to capture into '%s'", path.c_str());
            continue;
        }
        if (WritePng(path, w, h, m_pixels.data(), true))
            Log("Renderer: screen captured to '%s'", path.c_str());
    }
    m_captures.clear();
}

bool Renderer::CaptureToMemory(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // m_pixels may be larger than the frame, since the back end only ever grows it, so the sizes
    // below come from width and height and not from the vector.
    if (!m_drawn || !m_backend.ReadPixels(m_pixels, width, height)) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    // Turns the rows over: with a height of 3, row 0 of the result is row 2 of what was read.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(y),
                    m_pixels.data() + row * static_cast<std::size_t>(height - 1 - y), row);
    return true;
}

int Renderer::CreateTexture(int width, int height, TextureFormat format, const void* pixels) {
    // Returns 0, the id that means failure, without asking the back end.
    if (width <= 0 || height <= 0) {
        LogError("Renderer: a texture of %d x %d cannot be made", width, height);
        return 0;
    }
    return m_backend.CreateTexture(width, height, format, pixels);
}

bool Renderer::UpdateTexture(int texture, int x, int y, int width, int height, const void* pixels) {
    return m_backend.UpdateTexture(texture, x, y, width, height, pixels);
}

void Renderer::DestroyTexture(int texture) {
    m_backend.DestroyTexture(texture);
}

} // namespace platform
