// Grid cell counts, the block's start offset and each child's anchored position.
#include "platform/ui/UiGridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/scene/Node.h"

namespace platform {
namespace {

// Places the active children that have a RectTransform into a grid of equal cells. Apply counts
// them, derives columns and rows from the constraint, sizes the block of cells in use, aligns it
// within the padded rect, then walks the children again to write anchors, size and position. Both
// walks must skip the same children, or the running index no longer matches the count the grid was
// sized for.
int CountChildren(const Node& node) {
    int n = 0;
    for (Node* c = node.firstChild(); c; c = c->nextSibling())
        if (c->activeSelf() && c->GetComponent<RectTransform>()) ++n;
    return n;
}

} // namespace

void UiGridLayout::Apply() {
    if (!nodePtr()) return;
    if (auto* rt = node().GetComponent<RectTransform>()) Apply(rt->frame());
}

void UiGridLayout::Apply(const RectTransform::Frame& frame) {
    if (!nodePtr()) return;
    const int count = CountChildren(node());
    if (count == 0) return;
    const glm::vec2 size = frame.local.size();
    const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    int cellsX = 1, cellsY = 1;
    // At least 1, because the count is a divisor in both fixed modes.
    const int fixed = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        // Rounds up so a part-filled row still counts: 7 children in 3 columns give (7 + 2) / 3 =
        // 3 rows.
        cellsY = (count + fixed - 1) / fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        cellsX = (count + fixed - 1) / fixed;
    } else {
        const auto fit = [](float room, float cell, float gap) {
            if (cell + gap <= 0.0f) return INT_MAX;
            // n cells have only n - 1 gaps, so one gap is added to the room: 320 wide with cells
            // of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being
            // floored to one cell fewer.
            return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(size.x - padX, cellSize.x, spacing.x);
        cellsY = fit(size.y - padY, cellSize.y, spacing.y);
    }
    const bool horizontal = startAxis == Axis::Horizontal;
    const int perLine = std::max(1, horizontal ? cellsX : cellsY);
    const int lines = (count + perLine - 1) / perLine;
    // Only cells in use count towards the block, so 2 children in a 5-column grid are aligned as a
    // block 2 wide.
    const int usedX = horizontal ? std::clamp(cellsX, 1, count) : std::clamp(cellsX, 1, lines);
    const int usedY = horizontal ? std::clamp(cellsY, 1, lines) : std::clamp(cellsY, 1, count);
    const glm::vec2 required(
        static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x,
        static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y);
    const glm::vec2 align = AlignmentFraction(childAlignment);
    // Offsets from the rect's top-left corner, x right and y down.
    const glm::vec2 start(padding.left + (size.x - required.x - padX) * align.x,
                          padding.top + (size.y - required.y - padY) * align.y);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    int i = 0;
    for (Node* c = node().firstChild(); c; c = c->nextSibling()) {
        auto* rt = c->activeSelf() ? c->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // With 3 per line and a horizontal axis, child 4 lands in column 1 of row 1; a vertical
        // axis swaps the two.
        int x = horizontal ? i % perLine : i / perLine;
        int y = horizontal ? i / perLine : i % perLine;
        // Mirrors within the used columns: with 3 in use, column 0 becomes 2.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        const float left = start.x + (cellSize.x + spacing.x) * static_cast<float>(x);
        const float top = start.y + (cellSize.y + spacing.y) * static_cast<float>(y);
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
        rt->sizeDelta = cellSize;
        // Offsets so far run down while anchored y runs up, hence the minus signs. The pivot picks
        // the point placed: left 110, top 0, cell 100 by 100 and a centred pivot give (160, -50).
        rt->anchoredPosition = {left + cellSize.x * rt->pivot.x, -top - cellSize.y * (1.0f - rt->pivot.y)};
        ++i;
    }
}

} // namespace platform
