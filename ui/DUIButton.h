// A button that fires on touch-down rather than on release, so one-touch play reacts at once.
#pragma once

#include "platform/ui/UiPointerEvent.h"
#include "ui/DUIElement.h"
#include "utilities/events/GameEvent.h"

namespace DynamicUI {

class DUIButton : public platform::Cloneable<DUIButton, DUIElement>, public platform::UiPointerHandler {
public:
    DUIButton() = default;
    // Listeners are not copied.
    DUIButton(const DUIButton& other) : Cloneable<DUIButton, DUIElement>(other), UiPointerHandler() {}

    HandyUtilities::Events::GameEvent<>& onClick() { return m_onClick; }

    unsigned pointerEvents() const override { return platform::UI_POINTER_DOWN; }
    void OnPointerDown(const platform::UiPointerEvent&) override { m_onClick.RaiseEvent(); }

private:
    HandyUtilities::Events::GameEvent<> m_onClick;
};

} // namespace DynamicUI
