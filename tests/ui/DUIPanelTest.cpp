// Panel show and hide: real-time timing under a stopped game clock, hidden spots per edge, reversing a
// running animation, and the cases where nothing may happen.
#include <gtest/gtest.h>

#include <string>

#include "DUITestCanvas.h"
#include "platform/ui/UiGroupAlpha.h"
#include "ui/DUIPanel.h"

using DynamicUI::DUIPanel;
using Side = DUIPanel::Side;
using Opt = DUIPanel::HideOptions;

namespace {

// Counts the hooks a screen would override.
class HookPanel : public platform::Cloneable<HookPanel, DUIPanel> {
public:
    // The hooks only count, so a test can tell a hook that ran twice from one that ran once, and a
    // redundant call from a real one.
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    void OnAnimationEnded() override { ++ends; }
    int shows = 0;
    int hides = 0;
    int ends = 0;
};

class DUIPanelTest : public ::testing::Test {
protected:
    // Built inactive (hidden) or active (shown), configured, then initialised as the director does.
    HookPanel* Panel(Side side, Opt options, bool shown, glm::vec2 size = {720.0f, 1280.0f}) {
        // The active state given here decides whether the panel counts as shown after Init, so a
        // test picks its starting state with this flag alone.
        platform::Node* n = ui.Element("panel", size, shown);
        auto* p = n->AddComponent<HookPanel>();
        p->SetHideSide(side);
        p->SetHideOptions(options);
        p->Init(ui.canvas);
        return p;
    }
    glm::vec2 Pos(DUIPanel* p) { return p->rectTransform()->anchoredPosition; }
    glm::vec2 W() { return ui.canvas->size(); }

    duitest::DUITestCanvas ui;
};

// Top, bottom and left move the panel by a full canvas height or width, whatever its own size.
// Right moves it by half the canvas plus half the panel: on a canvas 720 wide, a panel 300 wide
// hides at 360 + 150 = 510.
TEST_F(DUIPanelTest, HiddenSpotDependsOnTheSide) {
    const glm::vec2 c = W();
    // With an empty canvas the top, bottom and left hidden spots would equal the visible one and
    // the cases would prove nothing.
    ASSERT_GT(c.x, 0.0f);
    struct Case {
        Side side;
        float width;
        glm::vec2 hidden;
    } cases[] = {
        {Side::Top, 720.0f, {0.0f, c.y}},
        {Side::Bottom, 720.0f, {0.0f, -c.y}},
        {Side::Left, 300.0f, {-c.x, 0.0f}},
        {Side::Right, 300.0f, {c.x / 2.0f + 150.0f, 0.0f}},
        {Side::Right, 720.0f, {c.x / 2.0f + 360.0f, 0.0f}},
    };
    for (const Case& k : cases) {
        DUIPanel* p = Panel(k.side, Opt::Position, false, {k.width, 400.0f});
        EXPECT_EQ(p->hiddenPosition(), k.hidden) << static_cast<int>(k.side) << " width " << k.width;
        EXPECT_EQ(p->visiblePosition(), glm::vec2(0.0f));
    }
}

// Time scale 0: the default curve and speed take 0.2 s of real time (12 frames), ending a frame later.
TEST_F(DUIPanelTest, AnimationsRunInRealTimeWhileTheClockIsStopped) {
    const glm::vec2 c = W();
    struct Case {
        const char* name;
        Opt options;
        bool showing;
        glm::vec2 midway;
        float midAlpha;
    } cases[] = {
        {"slide in from the top", Opt::Position, true, {0.0f, c.y / 2.0f}, 1.0f},
        {"slide out to the top", Opt::Position, false, {0.0f, c.y / 2.0f}, 1.0f},
        {"fade in", Opt::Alpha, true, {0.0f, 0.0f}, 0.5f},
        {"fade and slide out", Opt::Alpha | Opt::Position, false, {0.0f, c.y / 2.0f}, 0.5f},
        {"no option: the timer still runs", Opt::None, false, {0.0f, 0.0f}, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui.engine.clock().SetTimeScale(0.0f);
        // The panel starts in the opposite state, because asking for the state it already has
        // starts no animation.
        HookPanel* p = Panel(Side::Top, k.options, !k.showing);
        if (k.showing)
            p->ShowWithAnimation();
        else
            p->HideWithAnimation();
        EXPECT_TRUE(p->isAnimating());
        // Visibility follows the request at once, while the node stays active until a hide has
        // finished; otherwise the slide out could not be seen.
        EXPECT_EQ(p->isVisible(), k.showing);
        EXPECT_TRUE(p->node().activeSelf());

        // Six of the twelve frames are 0.1 s, half of the animation, where the curve is expected
        // to be at one half: y is c.y / 2 for a slide and alpha is 0.5 for a fade.
        ui.Frames(6);
        EXPECT_NEAR(Pos(p).y, k.midway.y, 1e-2f);
        if (p->canvasGroup()) {
            EXPECT_NEAR(p->canvasGroup()->alpha, k.midAlpha, 1e-4f);
        }

        ui.Frames(6);
        // Only a hide with the Position option ends at the hidden spot; a show, or a hide without
        // that option, ends at zero.
        const glm::vec2 end =
            k.showing || !p->HasOption(Opt::Position) ? glm::vec2(0.0f) : glm::vec2(0.0f, c.y);
        EXPECT_NEAR(Pos(p).y, end.y, 1e-2f);

        int extra = 0;
        // The limit of 5 turns an animation that never ends into a failed check instead of an
        // endless loop.
        while (p->isAnimating() && extra < 5) {
            ui.Frames(1);
            ++extra;
        }
        EXPECT_FALSE(p->isAnimating());
        EXPECT_LE(extra, 2) << "ended " << extra << " frames after 0.2 s";
        EXPECT_EQ(p->ends, 1);
        EXPECT_EQ(p->node().activeSelf(), k.showing);
        EXPECT_EQ(p->isVisible(), k.showing);
    }
}

// A reversal does not continue from where the panel was caught. It jumps to the start of the
// opposite animation: a show caught at h / 2 slides out from 0, and a hide caught there slides in
// from h.
TEST_F(DUIPanelTest, ReversingRestartsTheCurveInTheNewDirection) {
    const float h = W().y;
    struct Case {
        const char* name;
        bool firstShowing;
        float expectedNear;
    } cases[] = {
        {"caught mid-show, slides out from the visible spot", true, 0.0f},
        {"caught mid-hide, slides in from the hidden spot", false, h},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HookPanel* p = Panel(Side::Top, Opt::Position, !k.firstShowing);
        if (k.firstShowing)
            p->ShowWithAnimation();
        else
            p->HideWithAnimation();
        ui.Frames(6);
        if (k.firstShowing)
            p->HideWithAnimation();
        else
            p->ShowWithAnimation();
        EXPECT_TRUE(p->isAnimating());
        ui.Frames(1);
        // One frame is a twelfth of the animation, about 0.083 h on a straight line, so a
        // tolerance of 0.05 h also requires the curve to start slowly.
        EXPECT_NEAR(Pos(p).y, k.expectedNear, 0.05f * h);
        // With the frame above this makes 15, enough for a full new run of 12 frames and its
        // closing frame.
        ui.Frames(14);
        EXPECT_FALSE(p->isAnimating());
        // The end is the opposite spot: h - 0 = h for the reversed show, h - h = 0 for the
        // reversed hide.
        EXPECT_NEAR(Pos(p).y, h - k.expectedNear, 1e-2f);
        EXPECT_EQ(p->node().activeSelf(), !k.firstShowing);
    }
}

// The zero counts also show that Init itself fires neither OnShow nor OnHide.
TEST_F(DUIPanelTest, RedundantCallsChangeNothing) {
    HookPanel* shown = Panel(Side::Top, Opt::Position, true);
    shown->Show();
    shown->ShowWithAnimation();
    EXPECT_EQ(shown->shows, 0);
    EXPECT_FALSE(shown->isAnimating());

    HookPanel* hidden = Panel(Side::Top, Opt::Position, false);
    hidden->Hide();
    hidden->HideWithAnimation();
    EXPECT_EQ(hidden->hides, 0);
    EXPECT_FALSE(hidden->isAnimating());
    EXPECT_FALSE(hidden->node().activeSelf());
}

// No frame runs between the calls and the checks, so state, node and hook must all have changed
// before Show and Hide return.
TEST_F(DUIPanelTest, PlainShowAndHideJumpWithoutAnimation) {
    HookPanel* p = Panel(Side::Left, Opt::Position, false);
    p->Show();
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->node().activeSelf());
    EXPECT_FALSE(p->isAnimating());
    EXPECT_EQ(p->shows, 1);
    p->Hide();
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->node().activeSelf());
    EXPECT_EQ(p->hides, 1);
}

// The node is switched off directly, so there is nothing on screen to slide out; the hide must
// still take effect at once, without waiting for frames.
TEST_F(DUIPanelTest, HidingAnInactiveElementStartsNoAnimation) {
    HookPanel* p = Panel(Side::Top, Opt::Position, true);
    p->SetActive(false);
    p->HideWithAnimation();
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->isAnimating());
    EXPECT_FALSE(p->node().activeSelf());
}

// The delayed move to the centre runs in game time: not while the clock is stopped.
TEST_F(DUIPanelTest, ResetPositionWaitsForGameTime) {
    platform::Node* n = ui.Element("panel", {300.0f, 300.0f}, true);
    // Starting off centre makes the move visible; a panel already at zero would pass without one.
    n->GetComponent<platform::RectTransform>()->anchoredPosition = {50.0f, 70.0f};
    auto* p = n->AddComponent<DUIPanel>();
    ui.engine.clock().SetTimeScale(0.0f);
    // Sixty frames are about one second of real time, longer than the 40 frames that suffice below
    // once game time runs, so a delay measured in real time would already have moved the panel.
    ui.Frames(60);
    EXPECT_EQ(p->rectTransform()->anchoredPosition, glm::vec2(50.0f, 70.0f));
    ui.engine.clock().SetTimeScale(1.0f);
    ui.Frames(40);
    EXPECT_EQ(p->rectTransform()->anchoredPosition, glm::vec2(0.0f));
}

} // namespace
