// Per-pointer press, click, drag and drop, dispatched to the nearest handler up the hierarchy.
#include "platform/ui/UiPointerRouter.h"

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Turns pointer input into calls on UI handlers. A press hit-tests the recorded targets and stores
// the handlers it finds in a pointer slot; later moves and the release work from those stored
// handlers, wherever the pointer has gone. Slots and targets hold raw pointers, so routers
// register in a shared table through which a destroyed handler is cleared from them.
constexpr int MAX_ROUTERS = 8;
std::array<UiPointerRouter*, MAX_ROUTERS> g_routers{};

// Besides its own consent, a handler must be a Component on a node active in the hierarchy and, if
// it is a Behaviour, be enabled. Anything else counts as absent, so the search goes on past it.
bool Accepts(UiPointerHandler* h) {
    if (!h || !h->acceptsPointer()) return false;
    const auto* component = dynamic_cast<const Component*>(h);
    if (!component || !component->nodePtr() || !component->node().activeInHierarchy()) return false;
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return !behaviour || behaviour->enabled();
}

UiPointerHandler* HandlerOn(const Node& node, unsigned events) {
    for (const auto& c : node.components()) {
        auto* h = dynamic_cast<UiPointerHandler*>(c.get());
        if (h && (h->pointerEvents() & events) && Accepts(h)) return h;
    }
    return nullptr;
}

// Climbs from the hit element to the nearest accepting handler. `root` itself is still searched
// before the climb stops.
UiPointerHandler* FindHandler(RectTransform* from, unsigned events, const Node* root) {
    if (!from || !from->nodePtr()) return nullptr;
    for (const Node* n = from->nodePtr(); n; n = n->parent()) {
        if (UiPointerHandler* h = HandlerOn(*n, events)) return h;
        if (n == root) break;
    }
    return nullptr;
}

// Handlers are compared by node, so two components on one element count as the same element when a
// drag starts.
const Node* NodeOf(UiPointerHandler* h) {
    const auto* component = dynamic_cast<const Component*>(h);
    return component ? component->nodePtr() : nullptr;
}

void Send(UiPointerHandler* h, void (UiPointerHandler::*fn)(const UiPointerEvent&), const UiPointerEvent& e) {
    // Checked again at each send, because a handler stored at the press may have been disabled or
    // hidden since; the event is then dropped.
    if (Accepts(h)) (h->*fn)(e);
}

} // namespace

UiPointerHandler::~UiPointerHandler() {
    UiPointerRouter::Forget(this);
}

UiPointerRouter::UiPointerRouter() {
    for (UiPointerRouter*& slot : g_routers)
        if (!slot) {
            slot = this;
            return;
        }
    LogError("UiPointerRouter: more than %d canvases; destroyed elements may not be forgotten", MAX_ROUTERS);
}

UiPointerRouter::~UiPointerRouter() {
    for (UiPointerRouter*& slot : g_routers)
        if (slot == this) slot = nullptr;
}

void UiPointerRouter::Forget(const void* object) {
    for (UiPointerRouter* r : g_routers)
        if (r) r->ForgetHere(object);
}

void UiPointerRouter::ForgetHere(const void* object) {
    // The entry stays with a null element, so the order of the others is kept and Raycast passes
    // over it.
    for (Target& t : m_targets)
        if (t.element == object) t.element = nullptr;
    for (Pointer& p : m_pointers) {
        if (p.pressTarget == object) p.pressTarget = nullptr;
        // Compares the address of the UiPointerHandler part, the one its destructor passes; a
        // Component pointer to the same object can differ.
        for (UiPointerHandler** h : {&p.down, &p.up, &p.click, &p.drag})
            if (*h && static_cast<const void*>(*h) == object) *h = nullptr;
    }
}

RectTransform* UiPointerRouter::Raycast(glm::vec2 canvasPoint) const {
    // Runs backwards because later targets are drawn on top. Testing before the decrement keeps
    // the unsigned index from wrapping, also for an empty list.
    for (std::size_t i = m_targets.Size(); i-- > 0;) {
        const Target& t = m_targets[i];
        if (t.element && t.rect.Contains(canvasPoint)) return t.element;
    }
    return nullptr;
}

void UiPointerRouter::Reset() {
    for (Pointer& p : m_pointers)
        p = Pointer{};
}

UiPointerRouter::Pointer* UiPointerRouter::Find(int id) {
    for (Pointer& p : m_pointers)
        if (p.active && p.id == id) return &p;
    return nullptr;
}

UiPointerEvent UiPointerRouter::MakeEvent(const Pointer& ptr, const InputEvent& e, glm::vec2 p,
                                          RectTransform* target) const {
    UiPointerEvent ev;
    ev.pointerId = e.id;
    ev.screenPosition = e.position;
    ev.position = p;
    ev.pressPosition = ptr.press;
    ev.delta = p - ptr.last;
    ev.target = target;
    ev.dragging = ptr.dragging;
    return ev;
}

void UiPointerRouter::Process(std::span<const InputEvent> events, float scale, const Node* root) {
    const float toCanvas = scale > 0.0f ? 1.0f / scale : 1.0f;
    for (const InputEvent& e : events) {
        const glm::vec2 p = e.position * toCanvas;
        switch (e.type) {
        case InputEvent::Type::PointerDown:
            Down(e, p, root);
            break;
        case InputEvent::Type::PointerMove:
            // A move or release whose id has no active press is ignored.
            if (Pointer* ptr = Find(e.id)) Move(*ptr, e, p);
            break;
        case InputEvent::Type::PointerUp:
            if (Pointer* ptr = Find(e.id)) Up(*ptr, e, p, root);
            break;
        default:
            break;
        }
    }
}

void UiPointerRouter::Down(const InputEvent& e, glm::vec2 p, const Node* root) {
    // A second press with an id still active reuses its slot, and the earlier press is dropped
    // without a release event.
    Pointer* ptr = Find(e.id);
    if (!ptr)
        for (Pointer& slot : m_pointers)
            if (!slot.active) {
                ptr = &slot;
                break;
            }
    // With all slots taken the press is ignored, and so are its later moves and release.
    if (!ptr) return;
    *ptr = Pointer{};
    ptr->active = true;
    ptr->id = e.id;
    ptr->pressScreen = e.position;
    ptr->press = ptr->last = p;
    RectTransform* hit = Raycast(p);
    ptr->pressTarget = hit;
    ptr->down = FindHandler(hit, UI_POINTER_DOWN, root);
    ptr->click = FindHandler(hit, UI_POINTER_CLICK, root);
    ptr->drag = FindHandler(hit, UI_ANY_DRAG, root);
    // The handler that takes the press also gets the release if it wants one, so the two stay
    // paired; otherwise the nearest release handler is used.
    ptr->up = ptr->down && (ptr->down->pointerEvents() & UI_POINTER_UP)
                  ? ptr->down
                  : FindHandler(hit, UI_POINTER_UP, root);
    // Sent last, once the slot is filled, so a handler destroyed during the callback is cleared
    // from the slot by Forget.
    if (ptr->down) Send(ptr->down, &UiPointerHandler::OnPointerDown, MakeEvent(*ptr, e, p, hit));
}

void UiPointerRouter::Move(Pointer& ptr, const InputEvent& e, glm::vec2 p) {
    // Measured in screen pixels from the press point: with a threshold of 10, a move of (6, 8) is
    // just enough.
    if (!ptr.dragging && ptr.drag && glm::distance(e.position, ptr.pressScreen) >= dragThreshold) {
        ptr.dragging = true;
        // A drag taken by another element than the pressed one cancels the press: no click follows.
        if (ptr.up && NodeOf(ptr.up) != NodeOf(ptr.drag)) {
            UiPointerHandler* up = ptr.up;
            // Cleared before the call, so the real release later does not send a second
            // OnPointerUp.
            ptr.up = ptr.down = nullptr;
            Send(up, &UiPointerHandler::OnPointerUp, MakeEvent(ptr, e, p, Raycast(p)));
        }
        if (ptr.click && NodeOf(ptr.click) != NodeOf(ptr.drag)) ptr.click = nullptr;
        // `drag` is tested again because the callback above may have destroyed that handler.
        if (ptr.drag && (ptr.drag->pointerEvents() & UI_BEGIN_DRAG))
            Send(ptr.drag, &UiPointerHandler::OnBeginDrag, MakeEvent(ptr, e, p, Raycast(p)));
    }
    // The move that starts a drag also sends the first OnDrag.
    if (ptr.dragging && ptr.drag && (ptr.drag->pointerEvents() & UI_DRAG))
        Send(ptr.drag, &UiPointerHandler::OnDrag, MakeEvent(ptr, e, p, Raycast(p)));
    // Updated after the sends, since MakeEvent takes delta from the previous position.
    ptr.last = p;
}

void UiPointerRouter::Up(Pointer& ptr, const InputEvent& e, glm::vec2 p, const Node* root) {
    // A release somewhere else first moves the pointer there (a drag's last step).
    if (p != ptr.last) Move(ptr, e, p);
    RectTransform* hit = Raycast(p);
    // Any remaining movement was handled by Move, so delta is zero in the release, click, drop and
    // end-drag events.
    const UiPointerEvent ev = MakeEvent(ptr, e, p, hit);
    if (ptr.up) Send(ptr.up, &UiPointerHandler::OnPointerUp, ev);
    // A click needs the release to resolve to the same handler as the press; sliding between two
    // children of one button still counts.
    if (ptr.click && FindHandler(hit, UI_POINTER_CLICK, root) == ptr.click)
        Send(ptr.click, &UiPointerHandler::OnPointerClick, ev);
    if (ptr.dragging) {
        // The drop goes out before the end of the drag, so the dragged handler hears last.
        if (UiPointerHandler* drop = FindHandler(hit, UI_DROP, root))
            Send(drop, &UiPointerHandler::OnDrop, ev);
        if (ptr.drag && (ptr.drag->pointerEvents() & UI_END_DRAG))
            Send(ptr.drag, &UiPointerHandler::OnEndDrag, ev);
    }
    ptr = Pointer{};
}

} // namespace platform
