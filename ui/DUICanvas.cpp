// Collecting the animated elements of the canvas's tree and advancing them once a frame.
#include "ui/DUICanvas.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiCanvas.h"
#include "ui/DUIAnimated.h"

namespace DynamicUI {

DUICanvas::~DUICanvas() {
    for (DUIAnimated* element : m_animatedElements)
        if (element) element->m_driver = nullptr;
    // While the engine itself is going away it is no longer current, and its stage list is gone.
    if (m_engine && platform::Engine::HasCurrent() && &platform::Engine::Current() == m_engine)
        m_engine->RemoveRealTimeStage(this);
}

void DUICanvas::Awake() {
    Init();
    if (m_engine || !node().scene().hasEngine()) return;
    m_engine = &engine();
    m_engine->AddRealTimeStage(this);
    // A toolkit canvas attached before us already registered; move it behind us so it draws the panels
    // where this frame's animation put them.
    auto* ui = node().GetComponent<platform::UiCanvas>();
    if (!ui) return;
    const auto& components = node().components();
    auto indexOf = [&](const platform::Component* c) {
        return std::find_if(components.begin(), components.end(),
                            [c](const auto& p) { return p.get() == c; });
    };
    if (indexOf(ui) < indexOf(this)) {
        m_engine->RemoveRealTimeStage(ui);
        m_engine->AddRealTimeStage(ui);
    }
}

void DUICanvas::Init() {
    if (m_initialized || !nodePtr()) return;
    m_rectTransform = node().GetComponent<platform::RectTransform>();
    if (!m_rectTransform) platform::LogError("DUICanvas: '%s' has no RectTransform", node().name().c_str());
    // Before the toolkit's first frame the root rect is not laid out yet; give it the screen's size now.
    auto* ui = node().GetComponent<platform::UiCanvas>();
    if (ui && m_rectTransform && node().scene().hasEngine()) {
        const platform::Screen& screen = engine().screen();
        ui->UpdateScaling(screen.width, screen.height);
        m_rectTransform->SetRootRect(ui->scaling().root);
    }
    m_initialized = true;
    std::vector<DUIAnimated*> found;
    node().GetComponentsInChildren<DUIAnimated>(found, true);
    for (DUIAnimated* element : found)
        if (!element->m_driver) {
            element->m_driver = this;
            m_animatedElements.push_back(element);
        }
}

platform::RectTransform* DUICanvas::rectTransform() {
    if (!m_initialized) Init();
    return m_rectTransform;
}

glm::vec2 DUICanvas::size() {
    platform::RectTransform* rect = rectTransform();
    return rect ? rect->size() : glm::vec2(0.0f);
}

void DUICanvas::Adopt(DUIAnimated* element) {
    if (!element) return;
    if (!m_initialized) Init();
    // A canvas that gathers nothing (DUIManager) stays uninitialised and adopts nothing either.
    if (!m_initialized || element->m_driver) return;
    element->m_driver = this;
    m_animatedElements.push_back(element);
}

void DUICanvas::Forget(DUIAnimated* element) {
    // The slot stays (null) so a frame pass in progress keeps its indices.
    for (DUIAnimated*& slot : m_animatedElements)
        if (slot == element) slot = nullptr;
}

void DUICanvas::Run(platform::Engine& engine) {
    const float delta = engine.clock().unscaledDeltaTime();
    for (std::size_t i = 0; i < m_animatedElements.size(); ++i)
        if (DUIAnimated* element = m_animatedElements[i]) element->ProcessAnimation(delta);
}

} // namespace DynamicUI
