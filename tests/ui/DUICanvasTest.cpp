// The framework canvas: which elements it drives, and that elements may go away while it keeps running.
#include <gtest/gtest.h>

#include "DUITestCanvas.h"
#include "platform/ui/UiCanvas.h"
#include "ui/DUIManager.h"
#include "ui/DUIPanel.h"

using DynamicUI::DUIPanel;

namespace {

// Builds panels under a test canvas to check that the canvas lists the elements of its tree in
// order and advances their animations, while a manager placed in between becomes the parent and
// advances nothing. The helper creates each panel inactive, so a later ShowWithAnimation has
// something to animate, and Init finds the parent canvas without being given one.
DUIPanel* Panel(duitest::DUITestCanvas& ui, platform::Node* parent) {
    platform::Node* n = ui.Element("panel", {720.0f, 1280.0f}, false, parent);
    auto* p = n->AddComponent<DUIPanel>();
    p->SetHideOptions(DUIPanel::HideOptions::Position);
    p->Init();
    return p;
}

TEST(DUICanvasTest, DrivesTheElementsOfItsTreeInTreeOrder) {
    duitest::DUITestCanvas ui;
    DUIPanel* first = Panel(ui, nullptr);
    DUIPanel* second = Panel(ui, nullptr);
    ASSERT_EQ(ui.canvas->animatedElements().size(), 2u);
    EXPECT_EQ(ui.canvas->animatedElements()[0], first);
    EXPECT_EQ(ui.canvas->animatedElements()[1], second);
    EXPECT_EQ(first->parentCanvas(), ui.canvas);
}

TEST(DUICanvasTest, AManagerDrivesNothing) {
    duitest::DUITestCanvas ui;
    platform::Node* holder = ui.engine.scene().CreateNode("screens", ui.root);
    holder->AddComponent<platform::RectTransform>();
    auto* manager = holder->AddComponent<DynamicUI::DUIManager>();
    DUIPanel* p = Panel(ui, holder);
    EXPECT_EQ(p->parentCanvas(), manager);
    EXPECT_TRUE(manager->animatedElements().empty());
    p->ShowWithAnimation();
    // The same 20 frames finish a show on the plain canvas, as the next test checks, so a panel
    // still animating here was advanced by nobody.
    ui.Frames(20);
    EXPECT_TRUE(p->isAnimating());
}

TEST(DUICanvasTest, ADestroyedElementIsSkipped) {
    duitest::DUITestCanvas ui;
    DUIPanel* gone = Panel(ui, nullptr);
    DUIPanel* kept = Panel(ui, nullptr);
    gone->ShowWithAnimation();
    kept->ShowWithAnimation();
    ui.engine.scene().Destroy(&gone->node());
    ui.Frames(20);
    EXPECT_FALSE(kept->isAnimating());
    EXPECT_TRUE(kept->node().activeSelf());
}

} // namespace
