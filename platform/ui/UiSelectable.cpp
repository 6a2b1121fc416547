// Interactable state, pressed state and tint.
#include "platform/ui/UiSelectable.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

// The copy starts unpressed, and its targetGraphic still points at the source's graphic until
// OnCloned remaps it.
UiSelectable::UiSelectable(const UiSelectable& other)
    : Component(other), UiPointerHandler(), normalColor(other.normalColor), pressedColor(other.pressedColor),
      disabledColor(other.disabledColor), targetGraphic(other.targetGraphic),
      m_interactable(other.m_interactable) {}

void UiSelectable::SetInteractable(bool value) {
    m_interactable = value;
    // Forgets the press, so the coming release skips Released even if the control is switched on
    // again before then.
    if (!value) m_pressed = false;
}

bool UiSelectable::IsInteractable() const {
    // m_groupsAllow is a cached answer: a group changed since the last SetGroupsAllow does not
    // count yet.
    return m_interactable && m_groupsAllow && nodePtr() && node().activeInHierarchy();
}

void UiSelectable::OnPointerDown(const UiPointerEvent& e) {
    if (!IsInteractable()) {
        if (!m_interactable && m_groupsAllow && nodePtr() && node().activeInHierarchy()) Refused(e);
        return;
    }
    m_pressed = true;
    Pressed(e);
}

void UiSelectable::OnPointerUp(const UiPointerEvent& e) {
    const bool wasPressed = m_pressed;
    // Cleared before the hook runs, and also when the control stopped being interactable
    // mid-press.
    m_pressed = false;
    if (wasPressed && IsInteractable()) Released(e);
}

UiGraphic* UiSelectable::Target() const {
    if (targetGraphic) return targetGraphic;
    return nodePtr() ? node().GetComponent<UiGraphic>() : nullptr;
}

void UiSelectable::ApplyTint() {
    UiGraphic* g = Target();
    if (!g) return;
    // Disabled is tested first because a group can forbid the control while m_pressed is still
    // set.
    g->tint = !IsInteractable() ? disabledColor : (m_pressed ? pressedColor : normalColor);
}

} // namespace platform
