// Routing this frame's pointer events to elements: hit-testing the raycast targets of the last drawn
// frame (what the player saw when touching), then press, release, click, drag and drop per pointer.
#pragma once

#include <array>
#include <span>

#include "platform/base/FixedVector.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasRect.h"
#include "platform/ui/UiPointerEvent.h"

namespace platform {

class Node;

class UiPointerRouter {
public:
    static constexpr std::size_t MAX_TARGETS = 1024;
    static constexpr int MAX_POINTERS = 8;

    UiPointerRouter();
    ~UiPointerRouter();
    UiPointerRouter(const UiPointerRouter&) = delete;
    UiPointerRouter& operator=(const UiPointerRouter&) = delete;

    // A press must travel this far (screen pixels) before it becomes a drag.
    float dragThreshold = 10.0f;

    // The canvas refills the targets in draw order as it draws; later ones are on top.
    void BeginTargets() { m_targets.Clear(); }
    void AddTarget(RectTransform* element, const CanvasRect& rect) { m_targets.PushBack({element, rect}); }
    bool hasTargets() const { return m_targetsMade; }
    void EndTargets() { m_targetsMade = true; }
    std::size_t targetCount() const { return m_targets.Size(); }

    // The topmost target containing a canvas point.
    RectTransform* Raycast(glm::vec2 canvasPoint) const;

    // `scale` is screen pixels per canvas unit; handlers are looked up no higher than `root`.
    void Process(std::span<const InputEvent> events, float scale, const Node* root);
    // Drops presses and drags in progress without telling anyone (the canvas was hidden).
    void Reset();

    // A rect transform or handler is going away: every router forgets it.
    static void Forget(const void* object);

private:
    struct Target {
        RectTransform* element = nullptr;
        CanvasRect rect;
    };
    struct Pointer {
        bool active = false;
        bool dragging = false;
        int id = 0;
        glm::vec2 pressScreen{0.0f};
        glm::vec2 press{0.0f};
        glm::vec2 last{0.0f};
        RectTransform* pressTarget = nullptr;
        UiPointerHandler* down = nullptr;
        UiPointerHandler* up = nullptr;
        UiPointerHandler* click = nullptr;
        UiPointerHandler* drag = nullptr;
    };

    Pointer* Find(int id);
    void Down(const InputEvent& e, glm::vec2 p, const Node* root);
    void Move(Pointer& ptr, const InputEvent& e, glm::vec2 p);
    void Up(Pointer& ptr, const InputEvent& e, glm::vec2 p, const Node* root);
    UiPointerEvent MakeEvent(const Pointer& ptr, const InputEvent& e, glm::vec2 p,
                             RectTransform* target) const;
    void ForgetHere(const void* object);

    FixedVector<Target> m_targets{MAX_TARGETS};
    std::array<Pointer, MAX_POINTERS> m_pointers{};
    bool m_targetsMade = false;
};

} // namespace platform
