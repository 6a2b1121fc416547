// Rect maths from anchors, pivot, anchored position and size delta, and the cached sibling components.
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

#include "platform/scene/Node.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiGroupAlpha.h"
#include "platform/ui/UiPointerRouter.h"
#include "platform/ui/UiSelectable.h"

namespace platform {

// Undoes ToCanvas: with origin 100 and scale 2, canvas 140 gives local 20. An axis scaled to zero
// is divided by 1 instead, so the result stays finite.
glm::vec2 RectTransform::Frame::ToLocal(glm::vec2 p) const {
    const glm::vec2 s(scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f);
    return (p - origin) / s;
}

// The cached parts and their component count are left out on purpose: the copy starts with null
// pointers and a count of 0, so parts() looks up siblings on its own node rather than pointing at
// the source's.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable<RectTransform, Component>(other), anchorMin(other.anchorMin), anchorMax(other.anchorMax),
      pivot(other.pivot), anchoredPosition(other.anchoredPosition), sizeDelta(other.sizeDelta),
      m_root(other.m_root), m_hasLandscape(other.m_hasLandscape), m_showsLandscape(other.m_showsLandscape),
      m_turns(other.m_turns), m_other(other.m_other), m_rootRect(other.m_rootRect),
      m_lastFrame(other.m_lastFrame) {}

RectTransform::~RectTransform() {
    UiPointerRouter::Forget(this);
}

void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

glm::vec2 RectTransform::localScale() const {
    if (!nodePtr()) return glm::vec2(1.0f);
    return {node().localScale().x, node().localScale().y};
}

void RectTransform::SetLocalScale(glm::vec2 scale) {
    if (nodePtr()) node().SetLocalScale({scale.x, scale.y, node().localScale().z});
}

RectTransform* RectTransform::parentRect() const {
    if (!nodePtr()) return nullptr;
    // Ancestors without a RectTransform are stepped over, so a scale set on such a node has no
    // effect on the elements below it.
    for (Node* n = node().parent(); n; n = n->parent())
        if (auto* rt = n->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

RectTransform::Frame RectTransform::ParentFrame() const {
    const RectTransform* parent = parentRect();
    // An element outside any canvas measures from a zero-sized rect at the origin.
    return parent ? parent->frame() : Frame{};
}

// The reference point lies between the two anchors at the pivot's fraction. For a parent spanning
// -50 to 50, anchors 0.25 and 0.75 fall at -25 and 25; pivot 0 picks -25, and an anchored position
// of 10 gives -15.
glm::vec2 RectTransform::PivotInParent(const Frame& parent) const {
    const glm::vec2 parentSize = parent.local.size();
    const glm::vec2 a0 = parent.local.min + anchorMin * parentSize;
    const glm::vec2 a1 = parent.local.min + anchorMax * parentSize;
    return glm::mix(a0, a1, pivot) + anchoredPosition;
}

RectTransform::Frame RectTransform::ComputeFrame(const Frame& parent) const {
    Frame f;
    if (m_root) {
        // A root keeps scale 1 and never reads `parent`. A rect from 0 to 200 with pivot 0.5 gets
        // origin 100 and local -100 to 100.
        const glm::vec2 size = m_rootRect.size();
        f.origin = m_rootRect.min + pivot * size;
        f.local = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
        return f;
    }
    const glm::vec2 size = (anchorMax - anchorMin) * parent.local.size() + sizeDelta;
    // The pivot is placed with the parent's scale only; the element's own scale joins on the next
    // line, so it resizes around the pivot without moving it.
    f.origin = parent.ToCanvas(PivotInParent(parent));
    f.scale = parent.scale * localScale();
    f.local = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    return f;
}

RectTransform::Frame RectTransform::frame() const {
    // Each call walks up to the root again through ParentFrame, so its cost grows with depth.
    return ComputeFrame(m_root ? Frame{} : ParentFrame());
}

void RectTransform::SetSize(glm::vec2 size) {
    const Frame parent = ParentFrame();
    // The size formula of ComputeFrame solved for sizeDelta: parent width 400, anchors 0 to 0.5
    // and a wanted 150 give -50. With stretched anchors the size still follows later changes of
    // the parent.
    sizeDelta = size - (anchorMax - anchorMin) * parent.local.size();
}

void RectTransform::SetPosition(glm::vec2 canvasPoint) {
    if (m_root) return;
    SetLocalPosition(ParentFrame().ToLocal(canvasPoint));
}

glm::vec2 RectTransform::localPosition() const {
    if (m_root) return glm::vec2(0.0f);
    return PivotInParent(ParentFrame());
}

void RectTransform::SetLocalPosition(glm::vec2 p) {
    if (m_root) return;
    // anchoredPosition is a plain addend in PivotInParent, so adding the remaining distance lands
    // the pivot exactly on `p` whatever the anchors are.
    anchoredPosition += p - PivotInParent(ParentFrame());
}

void RectTransform::SetPlacement(const Placement& p) {
    anchorMin = p.anchorMin;
    anchorMax = p.anchorMax;
    pivot = p.pivot;
    anchoredPosition = p.anchoredPosition;
    sizeDelta = p.sizeDelta;
}

void RectTransform::SetLandscapePlacement(const Placement& p) {
    if (!m_showsLandscape) {
        m_other = p;
    } else {
        // What is shown now is the portrait placement, which the other slot takes.
        if (!m_hasLandscape) m_other = placement();
        // A repeated call while landscape is shown replaces only the visible values; the stored
        // portrait placement is untouched.
        SetPlacement(p);
    }
    m_hasLandscape = true;
}

void RectTransform::ShowLandscape(bool landscape) {
    if (landscape == m_showsLandscape) return;
    // Recorded even without a second placement, so a landscape placement given later knows whether
    // to apply at once.
    m_showsLandscape = landscape;
    if (!m_hasLandscape) return;
    const Placement shown = placement();
    SetPlacement(m_other);
    m_other = shown;
    ++m_turns;
}

void RectTransform::SetRootRect(const CanvasRect& rect) {
    m_root = true;
    m_rootRect = rect;
}

const RectTransform::Parts& RectTransform::parts() {
    // Nodes only gain components, so a changed count is the only thing to watch for.
    if (!nodePtr() || node().components().size() == m_boundComponents) return m_parts;
    m_boundComponents = node().components().size();
    m_parts = Parts{};
    // The first component of each kind wins, in the node's component order.
    for (const auto& c : node().components()) {
        Component* p = c.get();
        if (!m_parts.graphic) m_parts.graphic = dynamic_cast<UiGraphic*>(p);
        if (!m_parts.group) m_parts.group = dynamic_cast<UiGroupAlpha*>(p);
        if (!m_parts.layout) m_parts.layout = dynamic_cast<UiGridLayout*>(p);
        if (!m_parts.selectable) m_parts.selectable = dynamic_cast<UiSelectable*>(p);
    }
    return m_parts;
}

} // namespace platform
