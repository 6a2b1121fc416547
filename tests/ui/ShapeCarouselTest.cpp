// The carousel's motion on its own: selection while dragging (ties to the lower index), the clamp at the
// ends, coasting and settling, and the forced glide after an unlock.
#include <gtest/gtest.h>

#include "ui/ShapeSelector.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float DPI = 100.0f;

class ShapeCarouselTest : public ::testing::Test {
protected:
    // Five cells of 150 with 30 between: centres 180 apart, the first at -360 in the strip.
    void SetUp() override {
        s.cellWidth = 150.0f;
        s.spacing = 30.0f;
        s.cells.resize(5);
        for (std::size_t i = 0; i < s.cells.size(); ++i)
            s.cells[i].localX = -s.containerWidth() / 2.0f + (static_cast<float>(i) + 0.5f) * 180.0f;
        s.containerX = -s.cells[0].localX;
    }
    // Drags the strip so its anchored x becomes `x` (one pixel moves it one unit at 100 dpi).
    void DragStripTo(float x) {
        s.PressAt(0.0f);
        s.Step(DT, false, x - s.pressedPos, DPI);
    }
    void Coast(int frames) {
        for (int i = 0; i < frames; ++i)
            s.Step(DT, false, 0.0f, DPI);
    }
    ShapeSelector s;
};

TEST_F(ShapeCarouselTest, TheNearestCellIsSelectedWhileDraggingAndHalfwayGoesToTheLowerIndex) {
    struct Case {
        float x;
        int selected;
    };
    // Cell i is at the centre when the strip's x is 360 - 180 i.
    const Case cases[] = {{360.0f, 0}, {271.0f, 0}, {270.0f, 0}, {269.0f, 1},
                          {0.0f, 2},   {-90.0f, 2}, {-91.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        DragStripTo(c.x);
        EXPECT_FLOAT_EQ(s.containerX, c.x);
        EXPECT_EQ(s.selectedCell(), c.selected);
    }
}

TEST_F(ShapeCarouselTest, DraggingPastAnEndStopsAtTheClampAndReleasedItSettlesOnTheNearestCell) {
    // Half the strip less half a cell: the end cells reach the centre and a little of their spacing more.
    EXPECT_FLOAT_EQ(s.ClampContainerMovement(1000.0f), 375.0f);
    EXPECT_FLOAT_EQ(s.ClampContainerMovement(-1000.0f), -375.0f);
    DragStripTo(-900.0f);
    EXPECT_FLOAT_EQ(s.containerX, -375.0f);
    EXPECT_EQ(s.selectedCell(), 4);
    // The velocity comes from the unclamped finger, so it still carries into the coast.
    EXPECT_LT(s.scrollVelocity, -100.0f);

    // Held still over the gap, then let go: it eases onto the nearer cell.
    SetUp();
    DragStripTo(100.0f);
    s.Step(DT, false, 100.0f - s.pressedPos, DPI);
    EXPECT_FLOAT_EQ(s.scrollVelocity, 0.0f);
    s.Release();
    Coast(180);
    EXPECT_FALSE(s.dragging);
    EXPECT_EQ(s.selectedCell(), 1);
    EXPECT_NEAR(s.containerX, 180.0f, 0.5f);

    // Flung, it coasts on and still comes to rest on a cell.
    SetUp();
    for (float x = 360.0f; x >= 100.0f; x -= 20.0f) {
        if (x == 360.0f) s.PressAt(0.0f);
        s.Step(DT, false, x - 360.0f, DPI);
    }
    s.Release();
    Coast(1);
    EXPECT_LT(s.containerX, 100.0f);
    Coast(300);
    EXPECT_NEAR(s.containerX, -s.cells[static_cast<std::size_t>(s.selectedCell())].localX, 0.5f);
}

TEST_F(ShapeCarouselTest, AfterAnUnlockTheStripGlidesToTheUnlockedCellWhateverPassesTheCentre) {
    // As OnUnlockPressed leaves it: the last cell selected and the glide forced, the strip at the first.
    s.SetSelectedCell(4);
    s.forceNavigate = true;
    s.scrollVelocity = 0.0f;
    int frames = 0;
    while (s.forceNavigate && frames < 600) {
        Coast(1);
        ++frames;
        EXPECT_EQ(s.selectedCell(), 4) << "frame " << frames;
    }
    // The glide ends once a frame moves it less than a unit; it then settles the rest of the way.
    EXPECT_FALSE(s.forceNavigate);
    EXPECT_NEAR(s.containerX, -360.0f, 5.0f);
    Coast(60);
    EXPECT_NEAR(s.containerX, -360.0f, 0.1f);
    EXPECT_EQ(s.selectedCell(), 4);
}

} // namespace
