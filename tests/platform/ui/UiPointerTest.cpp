// Touch routing: the topmost target under the pointer, handlers up the hierarchy, buttons that are not
// interactable, group alpha that passes touches through, click on release, and drag and drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestCanvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroupAlpha.h"
#include "platform/ui/UiImageView.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

using namespace platform;

namespace {

// Writes every event it gets as "name:event".
class Recorder : public Cloneable<Recorder, Component>, public UiPointerHandler {
public:
    // The log is borrowed, not owned. Several recorders share one, so their events form a single
    // sequence in call order.
    Recorder(std::vector<std::string>* log, unsigned events) : m_log(log), m_events(events) {}
    // Tells the canvas which events this handler wants; one left out of the mask can go unheard
    // here, as in the drag test, where the bin asks only for drops.
    unsigned pointerEvents() const override { return m_events; }
    void OnPointerDown(const UiPointerEvent&) override { Write("down"); }
    void OnPointerUp(const UiPointerEvent&) override { Write("up"); }
    void OnPointerClick(const UiPointerEvent&) override { Write("click"); }
    void OnBeginDrag(const UiPointerEvent&) override { Write("begin"); }
    void OnDrag(const UiPointerEvent& e) override {
        Write("drag");
        // Holds only the latest step, in canvas units, not the distance since the drag began.
        lastDelta = e.delta;
    }
    void OnEndDrag(const UiPointerEvent&) override { Write("end"); }
    void OnDrop(const UiPointerEvent&) override { Write("drop"); }
    glm::vec2 lastDelta{0.0f};

private:
    void Write(const char* what) { m_log->push_back(node().name() + ":" + what); }
    std::vector<std::string>* m_log;
    unsigned m_events;
};

// Sends touches through the engine's input and compares one shared log, which recorders and button
// listeners both write to. A single vector comparison therefore checks who got an event, in what
// order, and that nobody else got one.
class UiPointerTest : public ::testing::Test {
protected:
    // The image is what makes the element a touch target; a bare element is not hit. Positions
    // count from the canvas centre, with y up.
    RectTransform* Box(const std::string& name, Node* parent, glm::vec2 pos, glm::vec2 size) {
        RectTransform* rt = ui.Element(name, parent, pos, size);
        rt->node().AddComponent<UiImageView>();
        return rt;
    }
    // The default mask has every bit set, so the recorder asks for all events.
    Recorder* Record(RectTransform* rt, unsigned events = ~0u) {
        return rt->node().AddComponent<Recorder>(&log, events);
    }
    UiButton* Button(const std::string& name, glm::vec2 pos) {
        RectTransform* rt = Box(name, nullptr, pos, {200.0f, 100.0f});
        auto* b = rt->node().AddComponent<UiButton>();
        // Each listener captures its own copy of the name, because the parameter is a reference
        // that may be gone by the time a touch calls it.
        b->onClick.AddListener([this, n = std::string(name)] { log.push_back(n + ":onClick"); });
        b->onPointerDown.AddListener([this, n = std::string(name)] { log.push_back(n + ":onPointerDown"); });
        b->onPointerUp.AddListener([this, n = std::string(name)] { log.push_back(n + ":onPointerUp"); });
        return b;
    }
    // Canvas points; one frame per call, as separate touches arrive.
    void Down(glm::vec2 p, int id = 0) {
        ui.engine.input().PointerDown(id, ui.Screen(p));
        ui.Frame();
    }
    void Move(glm::vec2 p, int id = 0) {
        ui.engine.input().PointerMove(id, ui.Screen(p));
        ui.Frame();
    }
    void Up(glm::vec2 p, int id = 0) {
        ui.engine.input().PointerUp(id, ui.Screen(p));
        ui.Frame();
    }
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }
    void SetUp() override { ui.Frame(); }

    // The screen is 1080 x 1920 for a canvas of 720 x 1280, so one canvas unit is 1.5 pixels;
    // `Screen` converts the points.
    uitest::UiTestCanvas ui{1080, 1920};
    std::vector<std::string> log;
    const glm::vec2 centre{360.0f, 640.0f};
};

TEST_F(UiPointerTest, TheTopmostTargetTakesThePress) {
    auto* back = Box("back", nullptr, {}, {400.0f, 400.0f});
    auto* front = Box("front", nullptr, {}, {100.0f, 100.0f});
    auto* child = Box("child", &back->node(), {150.0f, 0.0f}, {50.0f, 50.0f});
    for (RectTransform* rt : {back, front, child})
        Record(rt);
    // New elements go through one canvas frame before the first touch.
    ui.Frame();

    // `front` is a later sibling than `back` and its child, so it is on top where they overlap.
    Tap(centre);
    // The child lies on its parent, off `front`.
    Tap(centre + glm::vec2(150.0f, 0.0f));
    // Still inside `back`, which reaches 200 units to each side, but clear of `front`, which
    // reaches 50.
    Tap(centre + glm::vec2(-150.0f, 0.0f));
    // Outside all three boxes, so this tap must add nothing to the log.
    Tap(centre + glm::vec2(300.0f, 0.0f));
    const std::vector<std::string> expected = {"front:down", "front:up", "front:click",
                                               "child:down", "child:up", "child:click",
                                               "back:down",  "back:up",  "back:click"};
    // Each tap is logged by one element: `back` does not also hear the press its child took.
    EXPECT_EQ(log, expected);
}

TEST_F(UiPointerTest, ALabelOnAButtonPassesThePressToTheButton) {
    // The subtraction gives (0, 0), the middle of the canvas.
    UiButton* play = Button("play", centre - glm::vec2(360.0f, 640.0f));
    Node* label = ui.Element("label", &play->node(), {}, {180.0f, 80.0f})->nodePtr();
    // The text lies over the button and is hit first, but it handles no events, so the press
    // climbs to the parent.
    label->AddComponent<UiText>("PLAY");
    ui.Frame();
    Tap(centre);
    const std::vector<std::string> expected = {"play:onPointerDown", "play:onPointerUp", "play:onClick"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiPointerTest, AButtonThatIsNotInteractableIgnoresPresses) {
    auto* below = Box("below", nullptr, {}, {600.0f, 600.0f});
    Record(below);
    UiButton* off = Button("off", {});
    off->SetInteractable(false);
    ui.Frame();
    Tap(centre);
    // It still covers what lies below it.
    EXPECT_TRUE(log.empty()) << log.front();

    // No frame follows: the button has to accept presses as soon as the flag is set.
    off->SetInteractable(true);
    Tap(centre);
    EXPECT_EQ(log.back(), "off:onClick");
}

TEST_F(UiPointerTest, GroupAlphaCanDisableOrLetTouchesThrough) {
    auto* below = Box("below", nullptr, {}, {600.0f, 600.0f});
    Record(below);
    auto* panel = ui.Element("panel", nullptr, {}, {600.0f, 600.0f});
    auto* group = panel->node().AddComponent<UiGroupAlpha>();
    UiButton* button = Button("button", {});
    // Keeps its position while moving under the group, which now governs it. The panel itself has
    // no graphic, so the button is the only thing in it to hit.
    button->node().SetParent(&panel->node(), false);
    ui.Frame();

    group->interactable = false;
    ui.Frame();
    Tap(centre);
    // The disabled button still covers `below`, so neither of them logs the tap.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->IsInteractable());

    group->interactable = true;
    // Now the group's graphics are skipped in the hit test, and the same tap reaches the box
    // underneath, although the button is interactable again.
    group->blocksRaycasts = false;
    ui.Frame();
    Tap(centre);
    const std::vector<std::string> expected = {"below:down", "below:up", "below:click"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiPointerTest, AClickNeedsTheReleaseOnTheSameElement) {
    // This button covers x -300 to -100 from the centre and the other 100 to 300, so the press and
    // the release fall on different ones.
    Button("a", {-200.0f, 0.0f});
    Button("b", {200.0f, 0.0f});
    ui.Frame();
    // Pressed on a, slid (less than a drag) and released on b: a gets down and up, nobody a click.
    Down(centre - glm::vec2(200.0f, 0.0f));
    Up(centre + glm::vec2(200.0f, 0.0f));
    const std::vector<std::string> expected = {"a:onPointerDown", "a:onPointerUp"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiPointerTest, DragEventsComeInOrderAndDropOnTheTarget) {
    auto* strip = Box("strip", nullptr, {0.0f, 200.0f}, {700.0f, 200.0f});
    // The mask leaves out clicks, so the log shows only the press, the release and the drag.
    Recorder* drag = Record(strip, UI_POINTER_DOWN | UI_POINTER_UP | UI_ANY_DRAG);
    auto* bin = Box("bin", nullptr, {0.0f, -300.0f}, {200.0f, 200.0f});
    Record(bin, UI_DROP);
    ui.Frame();

    const glm::vec2 start = centre + glm::vec2(0.0f, 200.0f);
    Down(start);
    // Under the threshold of 10 screen pixels (here 1.5 px a unit): no drag yet.
    Move(start + glm::vec2(4.0f, 0.0f));
    // The 4-unit move was 6 pixels; this one is 60 pixels from the start, so it begins the drag
    // and also reports the first drag step.
    Move(start + glm::vec2(40.0f, 0.0f));
    Move(start + glm::vec2(40.0f, -250.0f));
    // The delta runs from the previous move, not from the start: x stayed at 40 and y fell by 250.
    EXPECT_NEAR(drag->lastDelta.y, -250.0f, 1e-3f);
    Up(centre + glm::vec2(0.0f, -300.0f));
    // The release lands at a new point, so it reports a third drag step first. Then the strip gets
    // its up, the bin under the pointer gets the drop, and the strip's end comes last.
    const std::vector<std::string> expected = {"strip:down", "strip:begin", "strip:drag", "strip:drag",
                                               "strip:drag", "strip:up",    "bin:drop",   "strip:end"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiPointerTest, DraggingAwayFromAButtonCancelsItsClick) {
    auto* strip = Box("strip", nullptr, {}, {700.0f, 300.0f});
    Record(strip, UI_ANY_DRAG);
    UiButton* cell = Button("cell", {});
    cell->node().SetParent(&strip->node(), false);
    ui.Frame();
    Down(centre);
    // 100 units are 150 pixels, well past the threshold. The cell handles no drags, so the strip
    // above it takes over; the cell gets its up at that moment, before the strip's begin.
    Move(centre + glm::vec2(100.0f, 0.0f));
    // The release is back over the cell, where its position alone would allow a click, but the
    // press was already given up.
    Up(centre);
    const std::vector<std::string> expected = {"cell:onPointerDown", "cell:onPointerUp", "strip:begin",
                                               "strip:drag",         "strip:drag",       "strip:end"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiPointerTest, AToggleFlipsOnClickAndReportsTheNewState) {
    auto* rt = Box("mute", nullptr, {}, {100.0f, 100.0f});
    auto* toggle = rt->node().AddComponent<UiToggle>();
    auto* check = ui.Element("check", &rt->node(), {}, {80.0f, 80.0f})->node().AddComponent<UiImageView>();
    // The mark lies over the box; without this it would be the graphic that taps hit.
    check->raycastTarget = false;
    toggle->checkGraphic = check;
    // Starts the toggle on, so the first tap turns it off.
    toggle->SetIsOnWithoutNotify(true);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ui.Frame();

    Tap(centre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->alpha(), 0.0f);
    // The toggle is already off, so this reports nothing; only the two taps appear in `changes`.
    toggle->SetIsOn(false);
    Tap(centre);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(UiPointerTest, AHandlerDestroyedMidPressIsForgotten) {
    auto* box = Box("box", nullptr, {}, {200.0f, 200.0f});
    Record(box);
    ui.Frame();
    Down(centre);
    ui.engine.scene().Destroy(&box->node());
    // A frame passes between destroying the box and the release, so the canvas has to let go of a
    // handler it still held as pressed.
    ui.Frame();
    Up(centre);
    EXPECT_EQ(log, std::vector<std::string>{"box:down"});
    // Nothing is left under the pointer, so the hit test must not find the destroyed box either.
    EXPECT_FALSE(ui.canvas->IsPointerOverElement(ui.Screen(centre)));
}

TEST_F(UiPointerTest, InactiveAndDisabledGraphicsTakeNoTouches) {
    auto* hidden = Box("hidden", nullptr, {}, {200.0f, 200.0f});
    auto* off = Box("off", nullptr, {}, {200.0f, 200.0f});
    auto* ghost = Box("ghost", nullptr, {}, {200.0f, 200.0f});
    // All three keep a recorder and overlap at the centre, so one tap would expose any of them
    // that still takes touches.
    for (RectTransform* rt : {hidden, off, ghost})
        Record(rt);
    // Three separate switches: the whole node, the graphic component alone, and the graphic's hit
    // testing alone.
    hidden->node().SetActive(false);
    off->node().GetComponent<UiImageView>()->enabled = false;
    ghost->node().GetComponent<UiImageView>()->raycastTarget = false;
    ui.Frame();
    Tap(centre);
    EXPECT_TRUE(log.empty());
}

} // namespace
