// Toggle state changes: at once without animation, at the midpoint with it, never on a no-op or while
// the toggle's object is inactive.
#include <gtest/gtest.h>

#include <vector>

#include "DUITestCanvas.h"
#include "platform/ui/UiImageView.h"
#include "ui/DUIToggle.h"

using DynamicUI::DUIToggle;

namespace {

// Each case builds its toggle through Toggle(), drives it directly or by running frames, and reads
// the outcome from the toggle and from events. The toggles of one case share the events vector, so
// a case that builds several clears it before each one.
class DUIToggleTest : public ::testing::Test {
protected:
    DUIToggle* Toggle(bool animated, bool active = true) {
        platform::Node* n = ui.Element("toggle", {100.0f, 100.0f}, active);
        n->AddComponent<platform::UiImageView>();
        auto* t = n->AddComponent<DUIToggle>();
        t->SetUseAnimation(animated);
        t->SetSprites(ON, OFF);
        t->SetColors(platform::Color::GREEN, platform::Color::RED);
        t->Init(ui.canvas);
        // The listener goes on after Init, so events holds only changes made once the toggle is
        // set up.
        t->onToggleChange().AddListener([this](bool on) { events.push_back(on); });
        return t;
    }

    // The two sprites differ in texture number, so comparing the texture alone tells which picture
    // is showing.
    static constexpr platform::UiSprite ON{1, {0.0f, 0.0f, 1.0f, 1.0f}, "on"};
    static constexpr platform::UiSprite OFF{2, {0.0f, 0.0f, 1.0f, 1.0f}, "off"};
    duitest::DUITestCanvas ui;
    std::vector<bool> events;
};

TEST_F(DUIToggleTest, InitShowsTheOffPicture) {
    DUIToggle* t = Toggle(false);
    EXPECT_EQ(t->graphic()->sprite.texture, OFF.texture);
    EXPECT_EQ(t->graphic()->color.r, platform::Color::RED.r);
}

TEST_F(DUIToggleTest, WithoutAnimationTheStateChangesAtOnce) {
    DUIToggle* t = Toggle(false);
    t->SetIsOn(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(t->graphic()->sprite.texture, ON.texture);
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_FALSE(t->isAnimating());
}

// 12 frames of curve at 1/60 s: the midpoint (value 0.5) is reached on frame 6.
TEST_F(DUIToggleTest, AnimatedToggleChangesAtTheMidpointOnly) {
    DUIToggle* t = Toggle(true);
    // With the game clock stopped, the frames below must still move the animation on, so it runs
    // on unscaled time.
    ui.engine.clock().SetTimeScale(0.0f);
    t->SetIsOn(true);
    EXPECT_TRUE(t->isAnimating());
    EXPECT_FALSE(t->isOn());
    EXPECT_TRUE(events.empty());

    // One frame short of the midpoint the state, the picture and the listeners are untouched; only
    // the scale has moved, already below half.
    ui.Frames(5);
    EXPECT_FALSE(t->isOn());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(t->graphic()->sprite.texture, OFF.texture);
    EXPECT_LT(t->node().localScale().x, 0.5f);

    // Seven frames in all, one past the midpoint, so the check does not hang on rounding at frame
    // 6 itself.
    ui.Frames(2);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_EQ(t->graphic()->sprite.texture, ON.texture);

    // Seventeen frames outlast the 12 of the curve. The scale is back at 1, and the unchanged list
    // shows that the second half raises no further event.
    ui.Frames(10);
    EXPECT_FALSE(t->isAnimating());
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_NEAR(t->node().localScale().x, 1.0f, 1e-3f);
}

TEST_F(DUIToggleTest, NothingHappensWithoutAChange) {
    struct Case {
        const char* name;
        bool animated;
        bool active;
        bool setTo;
    } cases[] = {
        {"plain toggle set to its state", false, true, false},
        {"animated toggle set to its state", true, true, false},
        {"animated toggle on an inactive object", true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        events.clear();
        DUIToggle* t = Toggle(k.animated, k.active);
        t->SetIsOn(k.setTo);
        EXPECT_FALSE(t->isAnimating());
        // Twenty frames are longer than a whole animation, so a change that started late would
        // show up here.
        ui.Frames(20);
        EXPECT_FALSE(t->isOn());
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(DUIToggleTest, SetStateImmediatelyRaisesNothing) {
    DUIToggle* t = Toggle(true);
    // The toggle is an animated one on purpose: the state and picture must switch without a frame
    // being run, and the listener must stay silent.
    t->SetStateImmediatedly(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_FALSE(t->isAnimating());
    EXPECT_EQ(t->graphic()->sprite.texture, ON.texture);
    EXPECT_TRUE(events.empty());
}

TEST_F(DUIToggleTest, TouchRaisesClickAndFlipsWhenAsked) {
    for (bool flips : {false, true}) {
        SCOPED_TRACE(flips ? "toggles on click" : "click only");
        events.clear();
        DUIToggle* t = Toggle(false);
        t->SetToggleOnClick(flips);
        int clicks = 0;
        t->onClick().AddListener([&clicks] { ++clicks; });
        // The handler is called directly, without the canvas. As the toggle is not animated, state
        // and events can be read straight after it.
        t->OnPointerDown(platform::UiPointerEvent{});
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(t->isOn(), flips);
        EXPECT_EQ(events.size(), flips ? 1u : 0u);
    }
}

} // namespace
