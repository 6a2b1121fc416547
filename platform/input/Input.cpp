// Folds the queued events into this frame's touch, pointer and key state.
#include "platform/input/Input.h"

#include "platform/log/Log.h"

namespace platform {

// Collects host events in a queue and, once per frame, replays them in order into touch, pointer
// and key state. Push can be called between frames without disturbing what the getters report;
// BeginFrame then clears last frame's one-frame flags, applies the queue and empties it. Held
// states persist across frames until a release arrives.
Input::Input() {
    m_queue.reserve(QUEUE_CAPACITY);
    m_frameEvents.reserve(QUEUE_CAPACITY);
}

void Input::Push(const InputEvent& e) {
    if (m_queue.size() >= QUEUE_CAPACITY) {
        LogWarning("input queue full: event dropped");
        return;
    }
    m_queue.push_back(e);
}

// Both events land in the same BeginFrame, so the touch shows up already Ended and, if no other
// pointer was down, the button reads down and up but not held.
void Input::Tap(glm::vec2 pos, int id) {
    PointerDown(id, pos);
    PointerUp(id, pos);
}

Touch* Input::FindTouch(int id) {
    for (int i = 0; i < m_touchCount; ++i)
        if (m_touches[static_cast<std::size_t>(i)].fingerId == id)
            return &m_touches[static_cast<std::size_t>(i)];
    return nullptr;
}

void Input::BeginFrame() {
    // Touches that ended last frame leave; the rest become stationary until they move.
    int kept = 0;
    for (int i = 0; i < m_touchCount; ++i) {
        Touch t = m_touches[static_cast<std::size_t>(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        // Compacts in place, which works because kept never passes i: an ended touch at 0 and a
        // live one at 1 leave the live one at 0.
        m_touches[static_cast<std::size_t>(kept++)] = t;
    }
    m_touchCount = kept;
    m_pointerDown = m_pointerUp = false;
    m_keyDown.fill(false);
    m_keyUp.fill(false);

    m_frameEvents.clear();
    for (const InputEvent& e : m_queue) {
        m_frameEvents.push_back(e);
        if (m_journal) m_journal->push_back(e);
        switch (e.type) {
        case InputEvent::Type::PointerDown: {
            Touch* t = FindTouch(e.id);
            // A finger beyond MAX_TOUCHES gets no touch entry, though it can still become the
            // pointer below.
            if (!t && m_touchCount < MAX_TOUCHES) t = &m_touches[static_cast<std::size_t>(m_touchCount++)];
            if (t) *t = Touch{e.id, e.position, TouchPhase::Began};
            // A negative m_pointerId means no finger owns the pointer; the first one down claims
            // it and later fingers leave it alone.
            if (m_pointerId < 0) {
                m_pointerId = e.id;
                m_pointerDown = m_pointerHeld = true;
                m_pointerPosition = e.position;
            }
            break;
        }
        case InputEvent::Type::PointerMove: {
            if (Touch* t = FindTouch(e.id)) {
                t->position = e.position;
                // Keeps Began for a finger that lands and moves within one frame, so readers do
                // not miss the start of the touch.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            // With no pointer down, a move still updates the position, as a hovering mouse does.
            if (e.id == m_pointerId || m_pointerId < 0) m_pointerPosition = e.position;
            break;
        }
        case InputEvent::Type::PointerUp: {
            if (Touch* t = FindTouch(e.id)) {
                t->position = e.position;
                // The entry stays listed for this frame so readers can see the end; the next
                // BeginFrame removes it.
                t->phase = TouchPhase::Ended;
            }
            if (e.id == m_pointerId) {
                // Another finger still down is not promoted; the next PointerDown claims the
                // pointer.
                m_pointerId = -1;
                m_pointerHeld = false;
                m_pointerUp = true;
                m_pointerPosition = e.position;
            }
            break;
        }
        case InputEvent::Type::KeyDown:
            if (e.id >= 0 && e.id < static_cast<int>(Key::Count)) {
                // A repeated KeyDown for a key already held does not count as a new press.
                if (!m_keyHeld[static_cast<std::size_t>(e.id)])
                    m_keyDown[static_cast<std::size_t>(e.id)] = true;
                m_keyHeld[static_cast<std::size_t>(e.id)] = true;
            }
            break;
        case InputEvent::Type::KeyUp:
            if (e.id >= 0 && e.id < static_cast<int>(Key::Count)) {
                m_keyHeld[static_cast<std::size_t>(e.id)] = false;
                m_keyUp[static_cast<std::size_t>(e.id)] = true;
            }
            break;
        }
    }
    m_queue.clear();
}

} // namespace platform
