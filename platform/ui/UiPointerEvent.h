// What an element receives from a pointer: the event data and the handler interface a widget implements.
//
// Events go to the topmost raycast target under the pointer and from there to the nearest handler, on
// that element or an ancestor, that takes the event (as a press on a button's label reaches the button).
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class RectTransform;

// Bits of UiPointerHandler::pointerEvents.
inline constexpr unsigned UI_POINTER_DOWN = 1u << 0;
inline constexpr unsigned UI_POINTER_UP = 1u << 1;
// Down and up on the same handler, without a drag begun elsewhere in between.
inline constexpr unsigned UI_POINTER_CLICK = 1u << 2;
inline constexpr unsigned UI_BEGIN_DRAG = 1u << 3;
inline constexpr unsigned UI_DRAG = 1u << 4;
inline constexpr unsigned UI_END_DRAG = 1u << 5;
// A drag released over this handler.
inline constexpr unsigned UI_DROP = 1u << 6;
inline constexpr unsigned UI_ANY_DRAG = UI_BEGIN_DRAG | UI_DRAG | UI_END_DRAG;

struct UiPointerEvent {
    int pointerId = 0;
    // Screen pixels, origin at the bottom left (as the input reports them).
    glm::vec2 screenPosition{0.0f};
    // Canvas units, origin at the screen's bottom left.
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Movement since the previous event of this pointer, canvas units.
    glm::vec2 delta{0.0f};
    // The element under the pointer (null when there is none).
    RectTransform* target = nullptr;
    bool dragging = false;
};

// A component that takes pointer events. Destroying it mid-press is safe: routers forget it.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler();
    virtual unsigned pointerEvents() const = 0;
    // False to let the events pass as if the handler were not there (a disabled behaviour).
    virtual bool acceptsPointer() const { return true; }
    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    virtual void OnPointerClick(const UiPointerEvent&) {}
    virtual void OnBeginDrag(const UiPointerEvent&) {}
    virtual void OnDrag(const UiPointerEvent&) {}
    virtual void OnEndDrag(const UiPointerEvent&) {}
    virtual void OnDrop(const UiPointerEvent&) {}
};

} // namespace platform
