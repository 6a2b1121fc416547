// The square capture: its edge follows the screen, and a capture without a renderer hands on a blank image.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "services/ScreenshotTaker.h"

namespace {

// A screen width and the edge expected from it: 320 stays 320, 1920 is cut to 512 and -5 is raised
// to 0.
struct EdgeCase {
    int screenWidth;
    int edge;
};

class ScreenshotTakerTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ScreenshotTakerTest, SnapshotIsASquareOfTheClampedScreenWidth) {
    platform::Engine engine{1};
    // Set before the component is added, because resWidth is checked straight afterwards.
    engine.screen().width = GetParam().screenWidth;
    auto* taker = engine.scene().CreateNode("Taker")->AddComponent<ScreenshotTaker>();
    EXPECT_EQ(taker->resWidth, GetParam().edge);
    const ScreenshotTaker::Image image = taker->CreateSnapShot();
    EXPECT_EQ(image.width, GetParam().edge);
    EXPECT_EQ(image.height, GetParam().edge);
    // Four bytes per pixel, so an edge of 512 gives 1,048,576 bytes; an edge of 0 must give an
    // empty buffer.
    EXPECT_EQ(image.argb.size(), static_cast<std::size_t>(GetParam().edge) * GetParam().edge * 4);
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenshotTakerTest,
                         ::testing::Values(EdgeCase{320, 320}, EdgeCase{512, 512}, EdgeCase{1920, 512},
                                           EdgeCase{-5, 0}));

TEST(ScreenshotTakerCaptureTest, RunsTheActionsInOrderAndDeactivatesItsObject) {
    platform::SetLogQuiet(true);
    platform::Engine engine{1};
    engine.screen().width = 8;
    platform::Node* node = engine.scene().CreateNode("Taker");
    auto* taker = node->AddComponent<ScreenshotTaker>();
    // Switched off first, so the check after TakeScreen shows that the call itself activates the
    // node.
    node->SetActive(false);
    ScreenshotTaker::Image source;
    std::vector<int> order;
    // The image action is the first one passed but runs second. It records -2 if the image is not
    // 8 wide, so one comparison covers both order and size.
    taker->TakeScreen(
        source, [&](ScreenshotTaker::Image& image) { order.push_back(image.width == 8 ? 2 : -2); },
        [&] { order.push_back(1); }, [&] { order.push_back(3); });
    EXPECT_TRUE(node->activeSelf());
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The caller's own image was filled through the reference: 8 x 8 pixels of four bytes.
    EXPECT_EQ(source.argb.size(), 8u * 8u * 4u);
    EXPECT_FALSE(node->activeSelf());
    platform::SetLogQuiet(false);
}

} // namespace
