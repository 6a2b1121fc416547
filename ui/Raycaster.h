// A plain touch catcher: a text graphic with no text whose touch-down raises onPointerDown.
#pragma once

#include "platform/ui/UiPointerEvent.h"
#include "platform/ui/UiText.h"
#include "utilities/events/GameEvent.h"

class Raycaster : public platform::Cloneable<Raycaster, platform::UiText>, public platform::UiPointerHandler {
public:
    HandyUtilities::Events::GameEvent<> onPointerDown;

    Raycaster() = default;
    // Listeners are not copied.
    Raycaster(const Raycaster& other) : Cloneable<Raycaster, platform::UiText>(other), UiPointerHandler() {}

    unsigned pointerEvents() const override { return platform::UI_POINTER_DOWN; }
    void OnPointerDown(const platform::UiPointerEvent&) override { onPointerDown.RaiseEvent(); }
};
