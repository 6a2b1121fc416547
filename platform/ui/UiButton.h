// A toolkit button: press and release events, and a click when the press is released on the button.
// A button that is not interactable ignores touches (and still blocks them from what lies below).
#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace platform {

class UiButton : public Cloneable<UiButton, UiSelectable> {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    void OnPointerClick(const UiPointerEvent& e) override;
    // As a tap would, for code and tests: down, up, click (when interactable).
    void Press();

protected:
    void Pressed(const UiPointerEvent&) override { onPointerDown.Invoke(); }
    void Released(const UiPointerEvent&) override { onPointerUp.Invoke(); }
};

} // namespace platform
