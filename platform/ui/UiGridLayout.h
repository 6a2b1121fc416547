// A grid layout: places the active children of its element in cells of one size, row by row or column
// by column from a start corner, with spacing and padding, the block aligned inside the rect. Children
// get top-left anchors and the cell's size; their pivots are kept.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAlignment.h"

namespace platform {

class UiGridLayout : public Cloneable<UiGridLayout, Component> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    // Flexible: as many columns (and rows) as the rect's size holds.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    UiAlignment childAlignment = UiAlignment::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Lays the children out now for the element's current rect (the canvas does it every frame).
    void Apply();
    void Apply(const RectTransform::Frame& frame);
};

} // namespace platform
