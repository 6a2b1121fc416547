// Click on release over the button.
#include "platform/ui/UiButton.h"

namespace platform {

void UiButton::OnPointerClick(const UiPointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

void UiButton::Press() {
    const UiPointerEvent e;
    OnPointerDown(e);
    OnPointerUp(e);
    OnPointerClick(e);
}

} // namespace platform
