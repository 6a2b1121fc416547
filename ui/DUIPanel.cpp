// Panel positions, the hidden spot per screen edge, and the slide, fade and scale of its animation.
#include "ui/DUIPanel.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "ui/DUICanvas.h"

namespace DynamicUI {
namespace {

// Animates a panel between a hidden and a visible state by sliding, fading and scaling it in
// whichever combination its options select. Init records the end points, which needs the parent
// canvas for its size. Each animation step then passes a curve value to the selected effects, and
// m_visible, already set to the target state, gives the direction. Position and scale go through a
// blend clamped to 0..1, so a curve value of 1.2 stops at the end point instead of overshooting.
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float v) {
    const float t = std::clamp(v, 0.0f, 1.0f);
    return a + (b - a) * t;
}

} // namespace

// Only settings are copied. Positions, the full scale and the alpha component belong to one node,
// so Init and GroupAlpha obtain them anew for the clone.
DUIPanel::DUIPanel(const DUIPanel& other)
    : Cloneable<DUIPanel, DUIAnimated>(other), m_hideSide(other.m_hideSide),
      m_resetPositionOnLoad(other.m_resetPositionOnLoad), m_hideOptions(other.m_hideOptions),
      m_hiddenScale(other.m_hiddenScale), scaleWithScreenSize(other.scaleWithScreenSize) {}

void DUIPanel::Init(DUICanvas* canvas) {
    DUIAnimated::Init(canvas);
    if (!nodePtr()) return;
    platform::RectTransform* rect = rectTransform();
    // Must follow the base Init, which stores the parent canvas; without it the canvas size counts
    // as zero.
    m_hiddenPosition = GetHiddenPos();
    m_visiblePosition = m_resetPositionOnLoad || !rect ? glm::vec2(0.0f) : rect->anchoredPosition;
    if (m_resetPositionOnLoad && node().scene().hasEngine()) Invoke("ResetPos", 0.5f, [this] { ResetPos(); });
    const glm::vec3 scale = node().localScale();
    // The current scale becomes the full size, so Init has to run before a scale animation has
    // shrunk the panel.
    m_visibleScale = {scale.x, scale.y};
    if (HasOption(HideOptions::Alpha)) GroupAlpha();
}

platform::UiGroupAlpha* DUIPanel::GroupAlpha() {
    // Looked up or added on first need and then kept, so later animation steps skip the search.
    if (!m_canvasGroup && nodePtr()) {
        m_canvasGroup = node().GetComponent<platform::UiGroupAlpha>();
        if (!m_canvasGroup) m_canvasGroup = node().AddComponent<platform::UiGroupAlpha>();
    }
    m_hasCanvasGroup = m_canvasGroup != nullptr;
    return m_canvasGroup;
}

bool DUIPanel::HasOption(HideOptions opt) const {
    // Every bit of opt must be set: with Position and Alpha chosen, asking for Alpha gives true
    // and asking for Scale gives false.
    return (m_hideOptions & opt) == opt;
}

glm::vec2 DUIPanel::GetHiddenPos() {
    platform::RectTransform* rect = rectTransform();
    // Part way through a show animation the current place is returned instead of the screen edge.
    if (m_isAnimating && m_visible && rect) return rect->anchoredPosition;
    const glm::vec2 canvas = m_parentCanvas ? m_parentCanvas->size() : glm::vec2(0.0f);
    switch (m_hideSide) {
    case Side::Top:
        return {0.0f, canvas.y};
    case Side::Bottom:
        return {0.0f, -canvas.y};
    case Side::Left:
        return {-canvas.x, 0.0f};
    case Side::Right:
        // Half the canvas plus half the panel: 800 and 400 wide give 600, which puts a centred
        // panel's left edge exactly on the canvas edge. The other sides move by a whole canvas.
        return {canvas.x / 2.0f + (rect ? rect->size().x : 0.0f) / 2.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

glm::vec2 DUIPanel::GetVisiblePos() {
    platform::RectTransform* rect = rectTransform();
    if (m_isAnimating && !m_visible && rect) return rect->anchoredPosition;
    return {0.0f, 0.0f};
}

void DUIPanel::ResetPos() {
    platform::RectTransform* rect = rectTransform();
    if (!rect) return;
    if (scaleWithScreenSize && m_parentCanvas) rect->SetSize(m_parentCanvas->size());
    rect->anchoredPosition = {0.0f, 0.0f};
}

void DUIPanel::OnAnimationStarted() {
    if (!HasOption(HideOptions::Alpha)) return;
    // Sets the starting opacity before the first step, so a panel about to fade in does not appear
    // at its old alpha.
    if (platform::UiGroupAlpha* group = GroupAlpha()) group->alpha = m_visible ? 0.0f : 1.0f;
}

void DUIPanel::OnAnimate(float curveValue) {
    if (HasOption(HideOptions::Position)) MoveToPosition(curveValue);
    if (HasOption(HideOptions::Alpha)) SetAlpha(curveValue);
    if (HasOption(HideOptions::Scale)) ScaleToSize(curveValue);
}

void DUIPanel::MoveToPosition(float v) {
    platform::RectTransform* rect = rectTransform();
    if (!rect) return;
    // The curve rises both ways and the end points swap instead. Between -1080 hidden and 0
    // visible, a value of 0.25 gives -810 when showing and -270 when hiding.
    rect->anchoredPosition = m_visible ? Lerp(m_hiddenPosition, m_visiblePosition, v)
                                       : Lerp(m_visiblePosition, m_hiddenPosition, v);
}

void DUIPanel::SetAlpha(float v) {
    // Hiding inverts the value, so 0.25 gives an alpha of 0.75. Unlike position and scale, it is
    // not clamped here.
    if (platform::UiGroupAlpha* group = GroupAlpha()) group->alpha = m_visible ? v : 1.0f - v;
}

void DUIPanel::ScaleToSize(float v) {
    if (!nodePtr()) return;
    const glm::vec2 s =
        m_visible ? Lerp(m_hiddenScale, m_visibleScale, v) : Lerp(m_visibleScale, m_hiddenScale, v);
    node().SetLocalScale({s.x, s.y, 0.0f});
}

} // namespace DynamicUI
