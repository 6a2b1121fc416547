// The message dialog: one registered instance, OK hides it and runs the stored action once, opening it
// again while shown only replaces the message.
#include <gtest/gtest.h>

#include "DUITestCanvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImageView.h"
#include "platform/ui/UiText.h"
#include "ui/DUIDialog.h"

using DynamicUI::DUIDialog;

namespace {

class DUIDialogTest : public ::testing::Test {
protected:
    // Built inactive with a label and an OK button, then initialised as the director does.
    void SetUp() override {
        platform::Node* n = ui.Element("dialog", {600.0f, 400.0f});
        platform::Node* message = ui.Element("Message", {500.0f, 200.0f}, true, n);
        message->AddComponent<platform::UiText>();
        platform::Node* ok = ui.Element("Okay", {200.0f, 100.0f}, true, n);
        ok->AddComponent<platform::UiImageView>();
        button = ok->AddComponent<platform::UiButton>();
        label = message->GetComponent<platform::UiText>();
        dialog = n->AddComponent<DUIDialog>();
        dialog->Init();
    }

    duitest::DUITestCanvas ui;
    DUIDialog* dialog = nullptr;
    platform::UiButton* button = nullptr;
    platform::UiText* label = nullptr;
};

TEST_F(DUIDialogTest, RegistersItselfAndStartsHidden) {
    EXPECT_EQ(DUIDialog::instance(), dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->node().activeSelf());
}

TEST_F(DUIDialogTest, OkayHidesAndRunsTheActionOnce) {
    int runs = 0;
    dialog->Open("Saved", [&runs] { ++runs; });
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isAnimating());
    EXPECT_EQ(label->text(), "Saved");
    ui.Frames(15);

    button->Press();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->isAnimating());
    button->Press();
    EXPECT_EQ(runs, 1);
    ui.Frames(15);
    EXPECT_FALSE(dialog->node().activeSelf());

    // A plain notice afterwards has no action left to run.
    dialog->Open("Notice");
    ui.Frames(15);
    button->Press();
    EXPECT_EQ(runs, 1);
}

TEST_F(DUIDialogTest, OpeningWhileShownReplacesTheMessageOnly) {
    int runs = 0;
    dialog->Open("First", [&runs] { ++runs; });
    ui.Frames(8);
    dialog->Open("Second");
    EXPECT_EQ(label->text(), "Second");
    // Not restarted: the first opening's 0.2 s (plus its closing frame) still ends it.
    ui.Frames(6);
    EXPECT_FALSE(dialog->isAnimating());
    button->Press();
    EXPECT_EQ(runs, 1);
}

TEST_F(DUIDialogTest, TheInstanceGoesWithItsObject) {
    ui.engine.scene().Destroy(&dialog->node());
    ui.engine.scene().FlushDestroyed();
    EXPECT_EQ(DUIDialog::instance(), nullptr);
}

} // namespace
