// The shape carousel's logic: one cell per shape with its lock badge, the selection, and applying it at run
// start. The screens issue adds dragging, momentum and snapping.
#pragma once

#include <string>
#include <vector>

#include "ui/UiStubs.h"

class Shape;

class ShapeSelector : public platform::Cloneable<ShapeSelector, platform::Behaviour> {
public:
    struct Cell {
        // The picture shown: the shape's icon.
        std::string image;
        Shape* shape = nullptr;
        // The "lock" badge is active while the shape is locked.
        bool lockIcon = true;
    };

    std::vector<Cell> cells;

    // Builds the cells, listens to the run start and moves to the saved shape.
    void Init();
    void MoveTo(int index);
    // After an unlock: an unlocked shape's cell shows its icon without the badge.
    void UpdateCell(int index);
    // Every run start: applies the selection if unlocked, then lays the run out again.
    void OnPlayPressed();

    int selectedCell() const { return m_selectedCell; }
    void SetSelectedCell(int index) { m_selectedCell = index; }

private:
    int m_selectedCell = 0;
};
