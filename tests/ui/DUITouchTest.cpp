// Touches routed by the toolkit canvas from the engine's input: the button fires on touch-down, the
// invisible touch area reports down and up until its listeners are removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DUITestCanvas.h"
#include "platform/ui/UiImageView.h"
#include "ui/DUIButton.h"
#include "ui/DUIRaycaster.h"

namespace {

// Down and Up each put pointer 0 at the middle of the canvas and then run a frame, in which the
// touch reaches the element there. Elements are centred by default, so they lie under it.
class DUITouchTest : public ::testing::Test {
protected:
    void SetUp() override { ui.Frames(1); }
    void Down() {
        ui.engine.input().PointerDown(0, ui.ui->CanvasToScreen(centre()));
        ui.Frames(1);
    }
    void Up() {
        ui.engine.input().PointerUp(0, ui.ui->CanvasToScreen(centre()));
        ui.Frames(1);
    }
    glm::vec2 centre() { return ui.canvas->size() / 2.0f; }

    duitest::DUITestCanvas ui;
    std::vector<std::string> log;
};

TEST_F(DUITouchTest, ButtonFiresOnTouchDown) {
    platform::Node* n = ui.Element("button", {200.0f, 100.0f}, true);
    n->AddComponent<platform::UiImageView>();
    auto* button = n->AddComponent<DynamicUI::DUIButton>();
    button->onClick().AddListener([this] { log.push_back("click"); });
    // The new button gets a frame of its own before the first touch arrives.
    ui.Frames(1);

    Down();
    EXPECT_EQ(log, std::vector<std::string>{"click"});
    // The release must not add a second click.
    Up();
    EXPECT_EQ(log, std::vector<std::string>{"click"});
}

TEST_F(DUITouchTest, TouchAreaReportsDownAndUpUntilCleared) {
    platform::Node* n = ui.Element("area", {400.0f, 400.0f}, true);
    auto* area = n->AddComponent<DynamicUI::DUIRaycaster>();
    area->onPointerDown().AddListener([this] { log.push_back("down"); });
    area->onPointerUp().AddListener([this] { log.push_back("up"); });
    ui.Frames(1);

    Down();
    EXPECT_EQ(log, std::vector<std::string>{"down"});
    Up();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    // Press needs no touch: it raises the up event alone, so the log gains one "up" and no "down".
    area->Press();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "up"}));

    area->RemoveListeners();
    Down();
    Up();
    area->Press();
    // The three entries from before remain; neither the touch, the release nor Press reached a
    // removed listener.
    EXPECT_EQ(log.size(), 3u);
}

} // namespace
