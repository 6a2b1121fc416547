// The paint-splash burst: ten copies made once, each restarted with new values by a second burst, and all
// gone three seconds after the burst's first frame.
#include <gtest/gtest.h>

#include "DUITestCanvas.h"
#include "platform/log/Log.h"
#include "platform/ui/UiImageView.h"
#include "ui/Splashes.h"

namespace {

// The fixture builds the burst component and a template image beneath it, then runs frames on its
// own canvas to play the bursts.
class SplashesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::Node* root = c.Element("Splashes", {10.0f, 10.0f}, true);
        splashes = root->AddComponent<Splashes>();
        platform::Node* tpl = c.Element("Splash", {60.0f, 60.0f}, true, root);
        splashes->splashTemplate = tpl->AddComponent<platform::UiImageView>();
        // The template must be set before this frame: the component makes its copies from it here
        // and switches the template off.
        c.Frames(1);
    }
    void TearDown() override { platform::SetLogQuiet(false); }
    duitest::DUITestCanvas c;
    Splashes* splashes = nullptr;
};

TEST_F(SplashesTest, ASecondBurstRestartsEverySplashAndABurstEndsThreeSecondsAfterItsFirstFrame) {
    ASSERT_FALSE(splashes->splashTemplate->node().activeSelf());
    for (const Splashes::Splash& s : splashes->splashes)
        ASSERT_NE(s.sprite, nullptr);

    splashes->PerformSplash();
    // Half a second in, the splashes have grown and the first burst is still running, so the next
    // call interrupts it.
    c.Frames(30);
    std::array<float, Splashes::COUNT> scales{};
    std::array<float, Splashes::COUNT> durations{};
    for (int i = 0; i < Splashes::COUNT; ++i) {
        scales[i] = splashes->splashes[i].scale;
        durations[i] = splashes->splashes[i].duration;
    }
    EXPECT_GT(splashes->splashes[0].sprite->node().localScale().x, 0.0f);

    splashes->PerformSplash();
    int changed = 0;
    for (int i = 0; i < Splashes::COUNT; ++i) {
        const Splashes::Splash& s = splashes->splashes[i];
        // The new scale must differ from the old one in every splash, which the total confirms
        // after the loop.
        changed += s.scale != scales[i] ? 1 : 0;
        EXPECT_FALSE(s.ready);
        EXPECT_NE(s.duration, durations[i]);
    }
    EXPECT_EQ(changed, Splashes::COUNT);

    // The second burst's first frame schedules its end.
    c.Frames(1);
    // The first burst would have ended about 2.5 s into this one, so still being active at 2.9 s
    // shows that its end does not cut the second short. Ten more frames pass the three-second
    // mark.
    c.Frames(static_cast<int>(2.9f / duitest::DUITestCanvas::FRAME));
    EXPECT_TRUE(splashes->active);
    c.Frames(10);
    EXPECT_FALSE(splashes->active);
    for (const Splashes::Splash& s : splashes->splashes)
        EXPECT_EQ(s.sprite->node().localScale().x, 0.0f);
}

} // namespace
