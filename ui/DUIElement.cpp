// Element life cycle: initialisation against the nearest framework canvas, plain show and hide.
#include "ui/DUIElement.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "ui/DUICanvas.h"

namespace DynamicUI {

// Gives UI elements a shared life cycle: find the canvas, take over the node's state, then show
// and hide. Awake starts Init, which walks up the tree and passes the canvas to the overload that
// derived classes extend. Show and Hide depend on the flags Init copied from the node, so
// initialisation comes first.
platform::RectTransform* DUIElement::rectTransform() {
    if (!m_rectTransform && nodePtr()) m_rectTransform = node().GetComponent<platform::RectTransform>();
    if (!m_rectTransform && !m_warnedNoRect) {
        platform::LogError("DUIElement: '%s' has no RectTransform", nodePtr() ? node().name().c_str() : "?");
        m_warnedNoRect = true;
    }
    return m_rectTransform;
}

void DUIElement::Awake() {
    if (m_initializeOnAwake) Init();
}

void DUIElement::Init() {
    if (m_initialized || !nodePtr()) return;
    DUICanvas* canvas = nullptr;
    // The walk starts at the element's own node, so a canvas there wins over one further up.
    for (platform::Node* n = &node(); n && !canvas; n = n->parent())
        canvas = n->GetComponent<DUICanvas>();
    if (!canvas)
        platform::LogWarning("DUIElement: '%s' has no DUICanvas above it; it animates nowhere",
                             node().name().c_str());
    // A virtual call, so animated elements and panels do their own setup here; it is made even
    // with a null canvas.
    Init(canvas);
}

void DUIElement::Init(DUICanvas* canvas) {
    if (m_initialized || !nodePtr()) return;
    m_parentCanvas = canvas;
    rectTransform();
    // Both flags follow the node, otherwise the early returns in Show, Hide and SetActive would
    // compare against a wrong state.
    m_isActive = node().activeSelf();
    m_visible = m_isActive;
    m_initialized = true;
}

void DUIElement::SetActive(bool active) {
    if (active == m_isActive) return;
    m_isActive = active;
    if (nodePtr()) node().SetActive(active);
}

void DUIElement::Show() {
    if (m_visible) return;
    // The node is activated before OnShow, while Hide calls OnHide before deactivating, so both
    // hooks run with the element active.
    SetActive(true);
    OnShow();
    m_visible = true;
}

void DUIElement::Hide() {
    if (!m_visible) return;
    OnHide();
    m_visible = false;
    if (m_disableOnHide) SetActive(false);
}

} // namespace DynamicUI
