// Toggle state, its event and its check graphic.
#include "platform/ui/UiToggle.h"

#include "platform/ui/UiGraphic.h"

namespace platform {

// Keeps the on/off state and the check graphic's alpha in step: clicks and SetIsOn both go through
// SetIsOnWithoutNotify, and the event fires last, so listeners already see the new state.
void UiToggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowState();
}

void UiToggle::ShowState() {
    if (checkGraphic) checkGraphic->SetAlpha(m_isOn ? 1.0f : 0.0f);
}

void UiToggle::OnPointerClick(const UiPointerEvent&) {
    if (IsInteractable()) Toggle();
}

void UiToggle::OnCloned(const CloneMap& map) {
    UiSelectable::OnCloned(map);
    checkGraphic = map.Remap(checkGraphic);
}

} // namespace platform
