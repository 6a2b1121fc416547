// An invisible touch area: a text graphic with no text that catches touches on its rectangle and reports
// touch-down and touch-up.
#pragma once

#include "platform/ui/UiPointerEvent.h"
#include "platform/ui/UiText.h"
#include "utilities/events/GameEvent.h"

namespace DynamicUI {

class DUIRaycaster : public platform::Cloneable<DUIRaycaster, platform::UiText>,
                     public platform::UiPointerHandler {
public:
    DUIRaycaster() = default;
    // Listeners are not copied.
    DUIRaycaster(const DUIRaycaster& other)
        : Cloneable<DUIRaycaster, platform::UiText>(other), UiPointerHandler() {}

    HandyUtilities::Events::GameEvent<>& onPointerDown() { return m_onPointerDown; }
    HandyUtilities::Events::GameEvent<>& onPointerUp() { return m_onPointerUp; }

    // As a touch-up would.
    void Press() { m_onPointerUp.RaiseEvent(); }
    void RemoveListeners() {
        m_onPointerDown.RemoveAllListeners();
        m_onPointerUp.RemoveAllListeners();
    }

    unsigned pointerEvents() const override { return platform::UI_POINTER_DOWN | platform::UI_POINTER_UP; }
    bool acceptsPointer() const override { return enabled; }
    void OnPointerDown(const platform::UiPointerEvent&) override { m_onPointerDown.RaiseEvent(); }
    void OnPointerUp(const platform::UiPointerEvent&) override { m_onPointerUp.RaiseEvent(); }

private:
    HandyUtilities::Events::GameEvent<> m_onPointerDown;
    HandyUtilities::Events::GameEvent<> m_onPointerUp;
};

} // namespace DynamicUI
