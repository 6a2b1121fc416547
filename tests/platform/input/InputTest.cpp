// Input of a frame: taps, held pointers, keys, and the first pointer standing in for the mouse.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace platform;

// Feeds pointer and key events to an Input and reads what BeginFrame makes of them. Events sent
// between two frames take effect at the next BeginFrame, so each test calls it before asking. Down
// and up answers last for one frame, while held answers stay until the release.
TEST(InputTest, TapWithinOneFrameIsDownAndUp) {
    Input in;
    in.Tap({10, 20});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // A frame with no new events clears the press and drops the ended touch.
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, HeldPointerAcrossFramesAndSecondFingerIsNotTheMouse) {
    Input in;
    in.PointerDown(0, {1, 1});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.PointerDown(1, {5, 5});
    in.PointerMove(0, {2, 3});
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0)); // the second finger does not press again
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(2, 3));
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    in.PointerUp(0, {2, 3});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // The lifted pointer leaves the list one frame after its release. The second finger then moves
    // to index 0, so GetTouch takes a position in the list and not a pointer number.
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputTest, KeysAndRecording) {
    Input in;
    std::vector<InputEvent> journal;
    in.SetRecorder(&journal);
    in.KeyDown(Key::Space);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.KeyDown(Key::Space); // key repeat is not a new press
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    in.KeyUp(Key::Space);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    // Down, repeat and up make three: the repeat is recorded although it does not count as a
    // press.
    EXPECT_EQ(journal.size(), 3u);
}
