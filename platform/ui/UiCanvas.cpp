// The canvas's frame: scaling, touch routing, the walk that lays out, fades and draws, and atlas baking.
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiGroupAlpha.h"
#include "platform/ui/UiRenderTarget.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"

namespace platform {
namespace {

// A window whose scale moved this much from the baked one asks for a new bake.
constexpr float REBAKE_RATIO = 0.1f;
// Best-fit labels get sizes this far apart between their smallest and largest.
constexpr float BEST_FIT_STEP = 1.25f;

} // namespace

// The copy takes the settings and shares the target and text system. Of the router it takes only
// the drag threshold, and m_engine is not copied, since the copy has to register as a stage of its
// own in Awake.
UiCanvas::UiCanvas(const UiCanvas& other)
    : Cloneable<UiCanvas, Behaviour>(other), FrameStage(), referenceSize(other.referenceSize),
      scaleMode(other.scaleMode), landscapeReferenceSize(other.landscapeReferenceSize),
      m_target(other.m_target), m_text(other.m_text), m_safeArea(other.m_safeArea) {
    m_router.dragThreshold = other.m_router.dragThreshold;
}

UiCanvas::~UiCanvas() {
    // While the engine itself is going away it is no longer current, and its stage list is gone.
    if (m_engine && Engine::HasCurrent() && &Engine::Current() == m_engine)
        m_engine->RemoveRealTimeStage(this);
}

// The RectTransform is added because Run draws nothing on a node without one.
Node* UiCanvas::Create(Scene& scene, std::string name) {
    Node* node = scene.CreateNode(std::move(name));
    node->AddComponent<RectTransform>();
    node->AddComponent<UiCanvas>();
    return node;
}

// Registers at most once. In a scene without an engine it does nothing, and a later call can still
// register.
void UiCanvas::Awake() {
    if (m_engine || !node().scene().hasEngine()) return;
    m_engine = &engine();
    m_engine->AddRealTimeStage(this);
}

// Called by Run on each visible frame and by BakeText, so that a bake uses the current scale. A
// square screen counts as portrait, and a landscape reference with a zero side turns the landscape
// layout off.
void UiCanvas::UpdateScaling(int screenWidth, int screenHeight) {
    // Any screen wider than tall: against the landscape reference, it gets the larger scale of the two.
    const bool landscape =
        landscapeReferenceSize.x > 0.0f && landscapeReferenceSize.y > 0.0f && screenWidth > screenHeight;
    if (landscape != m_landscape) {
        m_landscape = landscape;
        ++m_turns;
        // Only a change of orientation walks the whole tree. Elements added later are caught up in
        // Visit.
        if (nodePtr()) Turn(node());
        Log("UiCanvas: the screen turned %s (%d x %d)", landscape ? "landscape" : "portrait", screenWidth,
            screenHeight);
    }
    m_scaling = UiScaling::Compute({static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
                                   m_safeArea, landscape ? landscapeReferenceSize : referenceSize, scaleMode);
    if (!m_scaling.valid && !m_warnedScreen)
        LogWarning("UiCanvas: a screen of %d x %d cannot show the interface; drawn at the reference size",
                   screenWidth, screenHeight);
    m_warnedScreen = m_warnedScreen || !m_scaling.valid;
    // With a baked scale of 2.0, a scale of 2.3 is off by 0.15 and asks for a bake, while 2.1 is
    // off by 0.05 and does not. Only the flag is set here; it also keeps the log from repeating
    // until BakeText clears it. A baked scale of 0 asks for nothing.
    if (m_bakedScale > 0.0f && !m_needsRebake &&
        std::fabs(m_scaling.scale / m_bakedScale - 1.0f) > REBAKE_RATIO) {
        m_needsRebake = true;
        Log("UiCanvas: the interface scale changed from %.3f to %.3f; the text atlas wants a new bake",
            static_cast<double>(m_bakedScale), static_cast<double>(m_scaling.scale));
    }
}

// One frame in a fixed order: scale, root rect, touches against the previous targets, then the
// walk that draws and gathers the targets for the next frame.
void UiCanvas::Run(Engine& engine) {
    UiDrawList* list = m_target ? &m_target->drawList() : nullptr;
    if (!nodePtr() || !node().activeInHierarchy() || !enabled()) {
        // A hidden canvas leaves nothing on screen and nothing pressed.
        if (list && m_drewLastFrame) list->Clear();
        m_drewLastFrame = false;
        m_router.Reset();
        m_injectedCount = 0;
        return;
    }
    auto* rect = node().GetComponent<RectTransform>();
    if (!rect) {
        if (!m_warnedNoRect)
            LogError("UiCanvas: '%s' has no RectTransform; nothing is drawn", node().name().c_str());
        m_warnedNoRect = true;
        return;
    }
    UpdateScaling(engine.screen().width, engine.screen().height);
    // Set before either walk, so that both lay out against the current screen size.
    rect->SetRootRect(m_scaling.root);

    // Touches of this frame land on what the player saw: the targets of the last drawn frame.
    if (!m_router.hasTargets()) Walk(false, 0.0f);
    const std::vector<InputEvent>& events = engine.input().frameEvents();
    m_router.Process({events.data(), events.size()}, m_scaling.scale, &node());
    // Injected events go through the same router after the real ones, so they meet the same
    // targets and scale.
    if (m_injectedCount > 0) {
        m_router.Process({m_injected.data(), static_cast<std::size_t>(m_injectedCount)}, m_scaling.scale,
                         &node());
        m_injectedCount = 0;
    }

    // The context is rebuilt on every frame, with scale and height filled in before ToDraw is
    // called on it for the clip.
    m_ctx = UiEmitContext{};
    m_ctx.list = list;
    m_ctx.text = m_text;
    m_ctx.scale = m_scaling.scale;
    m_ctx.canvasHeight = m_scaling.screenSize.y;
    if (list) {
        list->Clear();
        list->SetCanvasSize(m_scaling.screenSize.x, m_scaling.screenSize.y);
        if (m_scaling.clip) list->SetClip(m_ctx.ToDraw(m_scaling.root));
        // The upload comes before the solid texel and the walk, since both need the texture id of
        // this frame.
        if (m_text) m_ctx.atlasTexture = m_text->UploadAtlas(*m_target);
        glm::vec2 solid;
        if (m_ctx.atlasTexture != 0 && m_text->atlas().SolidTexel(solid))
            list->SetSolidTexel(m_ctx.atlasTexture, solid);
        if (m_text && m_text->atlas().tierCount() == 0 && !m_warnedNoBake)
            LogWarning("UiCanvas: no glyph atlas was baked; labels stay blank until BakeText");
        m_warnedNoBake = m_warnedNoBake || (m_text && m_text->atlas().tierCount() == 0);
    }
    Walk(true, engine.clock().unscaledDeltaTime());
    if (list && m_scaling.clip) list->ClearClip();
    // Stays false without a target, so a canvas hidden later does not clear a list it never drew
    // to.
    m_drewLastFrame = list != nullptr;
}

// Queues an event for the next Run. When the queue is full the new event is dropped and the
// earlier ones keep their order.
void UiCanvas::InjectPointer(const InputEvent& event) {
    if (m_injectedCount >= MAX_INJECTED) {
        LogWarning("UiCanvas: more than %d pointer events in one frame; one is dropped", MAX_INJECTED);
        return;
    }
    m_injected[static_cast<std::size_t>(m_injectedCount++)] = event;
}

// Without emit, the walk lays out and gathers touch targets but neither advances fades nor draws.
// Run uses that when the router has no targets yet.
void UiCanvas::Walk(bool emit, float realDeltaTime) {
    m_emit = emit;
    m_realDeltaTime = realDeltaTime;
    m_drawnGraphics = 0;
    m_router.BeginTargets();
    Visit(node(), RectTransform::Frame{}, VisitState{});
    m_router.EndTargets();
}

// Inactive nodes are turned as well, unlike in Visit, so an element shown later already has the
// right orientation.
void UiCanvas::Turn(Node& node) {
    if (auto* rect = node.GetComponent<RectTransform>()) rect->ShowLandscape(m_landscape);
    for (Node* c = node.firstChild(); c; c = c->nextSibling())
        Turn(*c);
}

// Lays out a node, draws it and then visits its children, so a parent is emitted before them. The
// state is passed by value, so what a group changes reaches its own subtree and not its siblings.
void UiCanvas::Visit(Node& node, const RectTransform::Frame& parent, VisitState state) {
    if (!node.activeSelf()) return;
    auto* rect = node.GetComponent<RectTransform>();
    // An element made after the last turn takes the orientation on its first layout.
    if (rect && rect->showsLandscape() != m_landscape) rect->ShowLandscape(m_landscape);
    if (!rect) {
        // A plain node inside the interface passes its parent's rect on.
        for (Node* c = node.firstChild(); c; c = c->nextSibling())
            Visit(*c, parent, state);
        return;
    }
    const RectTransform::Parts& parts = rect->parts();
    const RectTransform::Frame frame = rect->ComputeFrame(parent);
    rect->SetLastFrame(frame);
    if (UiGroupAlpha* group = parts.group) {
        if (m_emit) group->AdvanceFade(m_realDeltaTime);
        // Alphas multiply down the tree: 0.8 from above and 0.5 here give 0.4. The two flags can
        // only be switched off on the way down; an inner group cannot switch them on again. The
        // group comes first so that it also covers the selectable and graphic on its own node.
        state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        state.blocks = state.blocks && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    if (UiSelectable* selectable = parts.selectable) {
        // The groups' verdict is set before the tint, and the tint is applied before the graphic
        // is emitted below, so a change shows in the same frame.
        selectable->SetGroupsAllow(state.interactable);
        selectable->ApplyTint();
    }
    // Applied before the children are visited, so their frames are computed from the new
    // arrangement.
    if (UiGridLayout* layout = parts.layout) layout->Apply(frame);
    if (UiGraphic* graphic = parts.graphic; graphic && graphic->enabled) {
        if (m_emit) {
            graphic->AdvanceFade(m_realDeltaTime);
            if (m_ctx.list) {
                graphic->Emit(m_ctx, frame, state.alpha);
                ++m_drawnGraphics;
            }
        }
        // Alpha is not consulted, so a graphic faded to nothing still catches touches unless a
        // group or raycastTarget says otherwise. A disabled graphic is no target, though its
        // children are still visited.
        if (graphic->raycastTarget && state.blocks) m_router.AddTarget(rect, frame.world());
    }
    for (Node* c = node.firstChild(); c; c = c->nextSibling())
        Visit(*c, frame, state);
}

// Answers from the targets of the last walk, so a change in layout shows here only after the next
// one.
RectTransform* UiCanvas::Raycast(glm::vec2 screenPixels) const {
    return m_router.Raycast(ScreenToCanvas(screenPixels));
}

// Bakes the given strings together with the texts and sizes of the labels under this canvas. Sizes
// are multiplied by the canvas scale, which is why the scaling is refreshed first.
void UiCanvas::BakeText(std::span<const std::string> strings) {
    if (!m_text) {
        LogWarning("UiCanvas: BakeText without a text system; call SetTextSystem first");
        return;
    }
    if (nodePtr() && node().scene().hasEngine())
        UpdateScaling(node().scene().engine().screen().width, node().scene().engine().screen().height);
    std::vector<UiText*> labels;
    if (nodePtr()) node().GetComponentsInChildren<UiText>(labels, true);
    std::vector<std::string> all(strings.begin(), strings.end());
    std::vector<float> sizes;
    const float scale = m_scaling.scale;
    for (const UiText* label : labels) {
        all.push_back(label->text());
        sizes.push_back(label->fontSize() * scale);
        if (label->bestFit()) {
            // A best fit from 10 to 20 adds 10, 12.5, 15.625 and about 19.5. The steps need not
            // land on the maximum, so 20 is added separately.
            for (float s = label->bestFitMin(); s < label->bestFitMax(); s *= BEST_FIT_STEP)
                sizes.push_back(s * scale);
            sizes.push_back(label->bestFitMax() * scale);
        }
    }
    // Without labels one size is still needed, or the strings would have nothing to be baked at.
    if (sizes.empty()) sizes.push_back(40.0f * scale);
    // Sorting brings equal texts together for unique, so each is shaped only once in the bake.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    m_text->Bake(all, sizes);
    m_bakedScale = scale;
    m_needsRebake = false;
}

// Label texts and sizes are read afresh by BakeText. The remembered strings already include the
// label texts of earlier bakes, so those stay in the atlas's set too.
void UiCanvas::Rebake() {
    if (!m_text) return;
    const std::vector<std::string> strings = m_text->bakedStrings();
    BakeText(strings);
}

// Only starts the fade. Visit advances it, so it stands still while the graphic is disabled or its
// node inactive.
void UiCanvas::CrossFadeAlpha(UiGraphic& graphic, float alpha, float seconds) {
    graphic.CrossFadeAlpha(alpha, seconds);
}

// Visit advances a group's fade just before multiplying its alpha in, so each step shows in the
// same frame.
void UiCanvas::CrossFadeAlpha(UiGroupAlpha& group, float alpha, float seconds) {
    group.CrossFade(alpha, seconds);
}

} // namespace platform
