// The base of buttons and toggles: interactable (itself and every group alpha above it), pressed state,
// and the tint of its target graphic for normal, pressed and disabled.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiPointerEvent.h"

namespace platform {

class UiGraphic;

class UiSelectable : public Component, public UiPointerHandler {
public:
    Color normalColor = Color::WHITE;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic tinted by the state; null means the graphic on the same node.
    UiGraphic* targetGraphic = nullptr;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // Interactable, on an active node, and no group alpha above it forbids it.
    bool IsInteractable() const;
    bool pressed() const { return m_pressed; }

    unsigned pointerEvents() const override { return UI_POINTER_DOWN | UI_POINTER_UP | UI_POINTER_CLICK; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;

    // The canvas, while drawing: what the groups above allow, then the tint.
    void SetGroupsAllow(bool allow) { m_groupsAllow = allow; }
    void ApplyTint();
    void OnCloned(const CloneMap& map) override { targetGraphic = map.Remap(targetGraphic); }

protected:
    UiSelectable() = default;
    UiSelectable(const UiSelectable& other);
    // Hooks for the derived widget, called only while interactable.
    virtual void Pressed(const UiPointerEvent&) {}
    virtual void Released(const UiPointerEvent&) {}
    // A press on a control that is shown (no group above forbids it) but switched off itself, so the
    // widget can say why instead of doing nothing.
    virtual void Refused(const UiPointerEvent&) {}

private:
    UiGraphic* Target() const;

    bool m_interactable = true;
    bool m_groupsAllow = true;
    bool m_pressed = false;
};

} // namespace platform
