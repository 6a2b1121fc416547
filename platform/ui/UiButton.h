// A toolkit button: press and release events, and a click when the press is released on the button.
// A button that is not interactable ignores touches (and still blocks them from what lies below); a press
// on one raises onRefused, for a short "not now" the player can see.
#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace platform {

class UiButton : public Cloneable<UiButton, UiSelectable> {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    UiEvent<> onRefused;

    void OnPointerClick(const UiPointerEvent& e) override;
    // As a tap would, for code and tests: down, up, click (when interactable).
    void Press();

protected:
    void Pressed(const UiPointerEvent&) override { onPointerDown.Invoke(); }
    void Released(const UiPointerEvent&) override { onPointerUp.Invoke(); }
    void Refused(const UiPointerEvent&) override { onRefused.Invoke(); }
};

} // namespace platform
