// Touches, mouse buttons and keys of this frame, built from one event queue that a host fills
// (or a script, or the autopilot) and that can be recorded and replayed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : std::uint8_t { Space, Escape, Enter, Backspace, Left, Right, Up, Down, Tab, F1, F2, Count };

// Positions are in screen pixels with the origin at the bottom left (y up), as the UI expects.
struct InputEvent {
    enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Type type = Type::PointerDown;
    int id = 0; // finger id for pointers, the Key for keys
    glm::vec2 position{0.0f};
};

class Input {
public:
    static constexpr int MAX_TOUCHES = 5;
    static constexpr std::size_t QUEUE_CAPACITY = 256;

    Input();

    // Host side: queue events at any time during the frame; they count from the next BeginFrame.
    void Push(const InputEvent& e);
    void PointerDown(int id, glm::vec2 pos) { Push({InputEvent::Type::PointerDown, id, pos}); }
    void PointerMove(int id, glm::vec2 pos) { Push({InputEvent::Type::PointerMove, id, pos}); }
    void PointerUp(int id, glm::vec2 pos) { Push({InputEvent::Type::PointerUp, id, pos}); }
    void KeyDown(Key k) { Push({InputEvent::Type::KeyDown, static_cast<int>(k), {}}); }
    void KeyUp(Key k) { Push({InputEvent::Type::KeyUp, static_cast<int>(k), {}}); }
    // A press and release in one frame, as a quick tap arrives.
    void Tap(glm::vec2 pos, int id = 0);

    // Engine side: the frame's input stage, the first of the frame, before the dispatcher runs.
    void BeginFrame();

    int touchCount() const { return m_touchCount; }
    const Touch& GetTouch(int index) const { return m_touches[static_cast<std::size_t>(index)]; }
    // The first pointer stands in for the mouse (button 0), the way phones report touches.
    bool GetMouseButtonDown(int button) const { return button == 0 && m_pointerDown; }
    bool GetMouseButton(int button) const { return button == 0 && m_pointerHeld; }
    bool GetMouseButtonUp(int button) const { return button == 0 && m_pointerUp; }
    glm::vec2 mousePosition() const { return m_pointerPosition; }
    bool GetKeyDown(Key k) const { return m_keyDown[Index(k)]; }
    bool GetKey(Key k) const { return m_keyHeld[Index(k)]; }
    bool GetKeyUp(Key k) const { return m_keyUp[Index(k)]; }
    // This frame's events in arrival order (the UI routes them to its elements).
    const std::vector<InputEvent>& frameEvents() const { return m_frameEvents; }

    // Every event that entered a frame, for recording a run.
    void SetRecorder(std::vector<InputEvent>* journal) { m_journal = journal; }

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    Touch* FindTouch(int id);

    std::vector<InputEvent> m_queue;
    std::vector<InputEvent> m_frameEvents;
    std::vector<InputEvent>* m_journal = nullptr;
    std::array<Touch, MAX_TOUCHES> m_touches{};
    int m_touchCount = 0;
    bool m_pointerDown = false, m_pointerHeld = false, m_pointerUp = false;
    int m_pointerId = -1;
    glm::vec2 m_pointerPosition{0.0f};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_keyDown{}, m_keyHeld{}, m_keyUp{};
};

} // namespace platform
