// A two-state switch: a click flips isOn; the check graphic shows while on.
#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace platform {

class UiToggle : public Cloneable<UiToggle, UiSelectable> {
public:
    UiEvent<bool> onValueChanged;
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    UiGraphic* checkGraphic = nullptr;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void Toggle() { SetIsOn(!m_isOn); }

    void OnPointerClick(const UiPointerEvent& e) override;
    void OnCloned(const CloneMap& map) override;

private:
    void ShowState();

    bool m_isOn = false;
};

} // namespace platform
