// Grid layout: cell positions for each start corner and axis, column and row constraints, spacing,
// padding and the block's alignment, and inactive children left out.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestCanvas.h"
#include "platform/ui/UiGridLayout.h"

using namespace platform;

namespace {

class UiGridLayoutTest : public ::testing::Test {
protected:
    UiGridLayoutTest() {
        // A 400 x 300 container with its bottom left at (160, 490).
        container = ui.Element("container", nullptr, {}, {400.0f, 300.0f});
        grid = container->node().AddComponent<UiGridLayout>();
        grid->cellSize = {100.0f, 50.0f};
        grid->spacing = {10.0f, 20.0f};
        for (int i = 0; i < 5; ++i)
            cells.push_back(ui.Element("cell", &container->node(), {}, {1.0f, 1.0f}));
    }
    // Cell i's top-left corner, measured from the container's top left (x right, y down).
    glm::vec2 Corner(int i) {
        const CanvasRect c = container->worldRect(), r = cells[static_cast<std::size_t>(i)]->worldRect();
        return {r.min.x - c.min.x, c.max.y - r.max.y};
    }
    uitest::UiTestCanvas ui;
    RectTransform* container = nullptr;
    UiGridLayout* grid = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(UiGridLayoutTest, PlacesCellsFromTheStartCornerAlongTheAxis) {
    using G = UiGridLayout;
    const struct {
        const char* name;
        G::Corner corner;
        G::Axis axis;
        G::Constraint constraint;
        int count;
        glm::vec2 first, second, last;
    } cases[] = {
        // Flexible: (400 + 10) / 110 = 3 columns, so two rows.
        {"rows from upper left",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         {0, 0},
         {110, 0},
         {110, 70}},
        {"rows from upper right",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         {220, 0},
         {110, 0},
         {110, 70}},
        {"rows from lower left",
         G::Corner::LowerLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         {0, 70},
         {110, 70},
         {110, 0}},
        // Flexible rows: (300 + 20) / 70 = 4 rows, so two columns.
        {"columns from upper left",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::Flexible,
         0,
         {0, 0},
         {0, 70},
         {110, 0}},
        {"two fixed columns",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {0, 0},
         {110, 0},
         {0, 140}},
        {"one fixed row",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedRowCount,
         1,
         {0, 0},
         {110, 0},
         {440, 0}},
    };
    for (const auto& c : cases) {
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->Apply();
        const glm::vec2 got[] = {Corner(0), Corner(1), Corner(4)};
        const glm::vec2 want[] = {c.first, c.second, c.last};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[k].x, want[k].x, 1e-3f) << c.name << " cell " << k;
            EXPECT_NEAR(got[k].y, want[k].y, 1e-3f) << c.name << " cell " << k;
        }
        EXPECT_NEAR(cells[4]->worldRect().width(), 100.0f, 1e-3f);
    }
}

TEST_F(UiGridLayoutTest, PaddingAndAlignmentPlaceTheBlock) {
    grid->padding = {20.0f, 0.0f, 10.0f, 0.0f};
    grid->constraint = UiGridLayout::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    cells[3]->node().SetActive(false);
    cells[4]->node().SetActive(false);
    // Three cells make a 320 x 50 block; free room is 400 - 20 - 320 = 60 across, 300 - 10 - 50 down.
    grid->childAlignment = UiAlignment::MiddleCenter;
    grid->Apply();
    EXPECT_NEAR(Corner(0).x, 20.0f + 30.0f, 1e-3f);
    EXPECT_NEAR(Corner(0).y, 10.0f + 120.0f, 1e-3f);
    grid->childAlignment = UiAlignment::LowerRight;
    grid->Apply();
    EXPECT_NEAR(Corner(2).x, 400.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(Corner(2).y, 300.0f - 50.0f, 1e-3f);
}

TEST_F(UiGridLayoutTest, TheCanvasLaysTheGridOutEveryFrame) {
    grid->constraint = UiGridLayout::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    ui.Frame();
    EXPECT_NEAR(Corner(3).x, 330.0f, 1e-3f);
    // A carousel widens its strip and moves it; the cells follow on the next frame.
    container->SetSize({5 * 110.0f, 300.0f});
    container->anchoredPosition.x = -100.0f;
    ui.Frame();
    EXPECT_NEAR(cells[0]->worldRect().min.x, 360.0f - 275.0f - 100.0f, 1e-3f);
}

} // namespace
