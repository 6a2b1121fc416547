// The interface's root: a canvas with a reference size of 720 x 1280 (portrait), scaled to the window so
// the whole reference always shows (see UiScaling). Once a frame, after LateUpdate and with the real frame
// time, it routes this frame's pointer events to the topmost element under each pointer, advances the
// cross-fades, lays out grids and draws its tree into the UI draw list in hierarchy order (later siblings
// on top). Nothing on that path allocates; glyphs come from an atlas baked beforehand (BakeText).
//
//   Node* root = platform::UiCanvas::Create(scene, "Canvas");    // a node with a RectTransform and a canvas
//   auto* canvas = root->GetComponent<platform::UiCanvas>();
//   canvas->SetRenderTarget(&rendererTarget);                    // a RendererUiTarget of the host's renderer
//   canvas->SetTextSystem(&text);
//   canvas->BakeText(strings);                                   // start-up, language switch, needsRebake()
//
// The canvas registers itself as the engine's real-time stage when it first becomes active.
//
// With a landscape reference (say 1280 x 720) a screen wider than tall is laid out against it instead, and
// every element that keeps a landscape placement takes it (RectTransform::ShowLandscape); turning back
// restores the portrait ones. Without one the portrait reference serves every screen.
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEmitContext.h"
#include "platform/ui/UiPointerRouter.h"
#include "platform/ui/UiScaling.h"

namespace platform {

class TextSystem;
class UiGraphic;
class UiGroupAlpha;
class UiRenderTarget;

class UiCanvas : public Cloneable<UiCanvas, Behaviour>, public FrameStage {
public:
    static constexpr float REFERENCE_WIDTH = 720.0f;
    static constexpr float REFERENCE_HEIGHT = 1280.0f;

    glm::vec2 referenceSize{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    UiScaleMode scaleMode = UiScaleMode::Expand;
    // Zero: no landscape arrangement.
    glm::vec2 landscapeReferenceSize{0.0f};

    UiCanvas() = default;
    UiCanvas(const UiCanvas& other);
    ~UiCanvas() override;

    // A new root node with a RectTransform and a canvas.
    static Node* Create(Scene& scene, std::string name = "Canvas");

    // Without a target the canvas still lays out and routes touches, and draws nothing.
    void SetRenderTarget(UiRenderTarget* target) { m_target = target; }
    void SetTextSystem(TextSystem* text) { m_text = text; }
    TextSystem* textSystem() const { return m_text; }
    // The part of the screen free of notches and rounded corners, pixels from the bottom left.
    void SetSafeArea(const CanvasRect& pixels) { m_safeArea = pixels; }
    void SetDragThreshold(float pixels) { m_router.dragThreshold = pixels; }

    // ---- scaling (as of the last frame or UpdateScaling) ----
    void UpdateScaling(int screenWidth, int screenHeight);
    const UiScaling& scaling() const { return m_scaling; }
    // The screen is wider than tall and the canvas has a landscape arrangement.
    bool landscape() const { return m_landscape; }
    // Counts the turns between portrait and landscape.
    int turns() const { return m_turns; }
    float scale() const { return m_scaling.scale; }
    // The canvas rect's size in canvas units (at least the reference size in Expand mode).
    glm::vec2 size() const { return m_scaling.root.size(); }
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / m_scaling.scale; }
    glm::vec2 CanvasToScreen(glm::vec2 point) const { return point * m_scaling.scale; }

    // ---- the frame ----
    void Awake() override;
    void Run(Engine& engine) override;

    // ---- touches (against what was drawn last) ----
    RectTransform* Raycast(glm::vec2 screenPixels) const;
    bool IsPointerOverElement(glm::vec2 screenPixels) const { return Raycast(screenPixels) != nullptr; }
    // A pointer event for the interface alone: the host sends here the presses that land on an element (and
    // the rest of that press), so the run underneath never sees them. Routed with the next frame's events;
    // beyond MAX_INJECTED in one frame the extra ones are dropped with a log line.
    static constexpr int MAX_INJECTED = 64;
    void InjectPointer(const InputEvent& event);

    // ---- text ----
    // Bakes the glyph atlas for `strings` (every translation the interface shows) plus the current texts of
    // the canvas's labels, at the pixel sizes its labels need at the current scale. Not for the frame path.
    void BakeText(std::span<const std::string> strings);
    // The window's scale moved away from the one baked for; text stays legible but softer until Rebake.
    bool needsRebake() const { return m_needsRebake; }
    void Rebake();

    // ---- cross-fades in real time (advanced by the canvas while the element is shown) ----
    static void CrossFadeAlpha(UiGraphic& graphic, float alpha, float seconds);
    static void CrossFadeAlpha(UiGroupAlpha& group, float alpha, float seconds);

    // ---- the last frame ----
    int drawnGraphics() const { return m_drawnGraphics; }

private:
    struct VisitState {
        float alpha = 1.0f;
        bool blocks = true;
        bool interactable = true;
    };
    void Walk(bool emit, float realDeltaTime);
    void Visit(Node& node, const RectTransform::Frame& parent, VisitState state);
    // Every element under `node`, shown or not, takes the placement of the current orientation.
    void Turn(Node& node);

    UiRenderTarget* m_target = nullptr;
    TextSystem* m_text = nullptr;
    Engine* m_engine = nullptr;
    CanvasRect m_safeArea;
    UiScaling m_scaling;
    UiPointerRouter m_router;
    UiEmitContext m_ctx;
    bool m_emit = false;
    float m_realDeltaTime = 0.0f;
    int m_drawnGraphics = 0;
    float m_bakedScale = 0.0f;
    bool m_needsRebake = false;
    bool m_landscape = false;
    int m_turns = 0;
    bool m_drewLastFrame = false;
    bool m_warnedNoRect = false;
    bool m_warnedScreen = false;
    bool m_warnedNoBake = false;
    std::array<InputEvent, MAX_INJECTED> m_injected{};
    int m_injectedCount = 0;
};

} // namespace platform
