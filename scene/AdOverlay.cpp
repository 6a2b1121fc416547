// Drawing the ad card after the canvas, and the ad layer's share of the pointer.
#include "scene/AdOverlay.h"

#include "platform/render/UiDrawList.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEmitContext.h"
#include "platform/ui/UiRenderTarget.h"

namespace scene {

AdOverlay::AdOverlay(platform::AdPresenter& presenter, platform::UiCanvas& canvas,
                     platform::UiRenderTarget& target, platform::TextSystem* text)
    : m_presenter(presenter), m_canvas(canvas), m_target(target), m_text(text) {}

void AdOverlay::Run(platform::Engine&) {
    platform::UiDrawList& list = m_target.drawList();
    const glm::vec2 view = m_canvas.scaling().screenSize;
    m_presenter.SetViewSize(view.x, view.y);
    platform::UiEmitContext ctx;
    ctx.list = &list;
    ctx.text = m_text;
    // The canvas uploaded this frame's atlas already; this finds it current.
    ctx.atlasTexture = m_text ? m_text->UploadAtlas(m_target) : 0;
    ctx.scale = m_canvas.scale();
    ctx.canvasHeight = view.y;
    m_view.Emit(m_presenter, ctx);
}

glm::vec2 AdOverlay::ToView(glm::vec2 pixels) const {
    const glm::vec2 p = m_canvas.ScreenToCanvas(pixels);
    return {p.x, m_canvas.scaling().screenSize.y - p.y};
}

bool AdOverlay::HandlePointer(platform::InputEvent::Type type, glm::vec2 pixels) {
    const glm::vec2 p = ToView(pixels);
    if (type == platform::InputEvent::Type::PointerDown) {
        m_pressHeld = m_presenter.HandlePointer(p.x, p.y, true);
        return m_pressHeld;
    }
    if (!m_pressHeld) return false;
    m_presenter.HandlePointer(p.x, p.y, false);
    if (type == platform::InputEvent::Type::PointerUp) m_pressHeld = false;
    return true;
}

std::vector<std::string> AdOverlay::Texts() {
    // Network names, placement names and the card's lines are plain ASCII.
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c)
        ascii.push_back(c);
    return {ascii};
}

} // namespace scene
