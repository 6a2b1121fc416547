// The shape carousel: one cell per shape with its lock badge, dragged sideways with momentum, settling on
// the cell nearest the centre; the selection becomes the player's shape at run start when unlocked.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiPointerEvent.h"
#include "ui/UiStubs.h"

class Shape;

class ShapeSelector : public platform::Cloneable<ShapeSelector, platform::Behaviour>,
                      public platform::UiPointerHandler {
public:
    struct Cell {
        // The picture shown: the shape's icon.
        std::string image;
        Shape* shape = nullptr;
        // The "lock" badge is active while the shape is locked.
        bool lockIcon = true;
        // The cell's image centre in the container, canvas units.
        float localX = 0.0f;
    };

    std::vector<Cell> cells;
    // The grid's cell width and spacing, canvas units (set up with the scene).
    float cellWidth = 150.0f;
    float spacing = 30.0f;
    // The strip's anchored position; the view moves the container there.
    float containerX = 0.0f;
    float containerY = 0.0f;
    float scrollVelocity = 0.0f;
    bool dragging = false;
    bool forceNavigate = false;
    float pressedPos = 0.0f;
    float pressedMouse = 0.0f;

    ShapeSelector() = default;
    ShapeSelector(const ShapeSelector& other)
        : Cloneable<ShapeSelector, platform::Behaviour>(other), UiPointerHandler(),
          cellWidth(other.cellWidth), spacing(other.spacing) {}

    // Builds the cells, listens to the run start and moves to the saved shape.
    void Init();
    void MoveTo(int index);
    // After an unlock: an unlocked shape's cell shows its icon without the badge.
    void UpdateCell(int index);
    // Every run start: applies the selection if unlocked, then lays the run out again.
    void OnPlayPressed();
    // The game-over screen's unlock button: buys the selected shape and glides to it.
    void OnUnlockPressed();

    int selectedCell() const { return m_selectedCell; }
    void SetSelectedCell(int index) { m_selectedCell = index; }
    // The strip's width: one cell and its spacing per shape.
    float containerWidth() const { return (cellWidth + spacing) * static_cast<float>(cells.size()); }
    float ClampContainerMovement(float x) const;

    // One frame of the motion, with the pointer's screen x (pixels) and the screen's dots per inch.
    void Step(float deltaTime, bool released, float pointerX, float dpi);
    void Update() override;

    // Touches on the carousel's rectangle.
    unsigned pointerEvents() const override {
        return platform::UI_POINTER_DOWN | platform::UI_POINTER_UP | platform::UI_ANY_DRAG |
               platform::UI_DROP;
    }
    void OnPointerDown(const platform::UiPointerEvent& e) override;
    void OnPointerUp(const platform::UiPointerEvent& e) override;
    void OnDrag(const platform::UiPointerEvent& e) override { m_pointerX = e.screenPosition.x; }
    void OnDrop(const platform::UiPointerEvent&) override { dragging = false; }
    // As a finger would, for code and tests: down at `screenX`.
    void PressAt(float screenX);
    void DragTo(float screenX) { m_pointerX = screenX; }
    void Release() { m_released = true; }

private:
    int m_selectedCell = 0;
    float m_pointerX = 0.0f;
    bool m_released = false;
};
