// The start menu's install button and update note follow the host's app shell: shown only while the host
// offers an install or says this launch runs a new build, and a press raises the host's prompt once.
#include "tests/game/HubFixture.h"

#include "platform/services/fake/FakeAppShell.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "ui/UIManager.h"

namespace hub_test {
namespace {

class AppShellControlsTest : public HubTest {
protected:
    void StartWithShell(platform::AppShell* app) {
        services.app = app;
        Start();
        controller->intro.isShowingIntro = true;
        Frame();
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    platform::Node& Find(const char* path) {
        platform::Node* n = hub.ui->startPanel->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    platform::Node& install() { return Find("Install"); }
    platform::Node& note() { return Find("UpdateNote"); }
    platform::FakeAppShell shell;
};

TEST_F(AppShellControlsTest, TheButtonAndTheNoteShowExactlyWhileTheShellSaysSo) {
    struct Case {
        const char* what;
        bool installable;
        bool updated;
    };
    const Case cases[] = {
        {"nothing to offer", false, false}, {"an install offered", true, false},
        {"a new build", false, true},       {"both", true, true},
        {"both gone again", false, false},
    };
    StartWithShell(&shell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell.installable = c.installable;
        shell.updated = c.updated;
        Frame();
        EXPECT_EQ(install().activeSelf(), c.installable);
        EXPECT_EQ(note().activeSelf(), c.updated);
    }
}

TEST_F(AppShellControlsTest, APressRaisesThePromptOnceAndTheButtonGoesWithTheOffer) {
    StartWithShell(&shell);
    shell.installable = true;
    Frame();
    ASSERT_TRUE(install().activeSelf());
    install().GetComponent<platform::UiButton>()->onClick.Invoke();
    EXPECT_EQ(shell.prompts, 1);
    Frame();
    EXPECT_FALSE(install().activeSelf());
    // A second press before the frame hides it finds no prompt to raise.
    install().GetComponent<platform::UiButton>()->onClick.Invoke();
    EXPECT_EQ(shell.prompts, 1);
}

TEST_F(AppShellControlsTest, WithoutAShellTheStartMenuOffersNothing) {
    StartWithShell(nullptr);
    Frame();
    EXPECT_FALSE(install().activeSelf());
    EXPECT_FALSE(note().activeSelf());
}

TEST_F(AppShellControlsTest, TheCaptionsAreWrittenInThePlayersLanguage) {
    StartWithShell(&shell);
    const Local::Language before = Local::currentLang();
    Local::SetCurrentLang(*Local::LanguageNamed("fr"));
    scene::TranslateLateLabels(hub.screens);
    EXPECT_EQ(install().FindDeep("Label")->GetComponent<platform::UiText>()->text(), "INSTALLER");
    EXPECT_EQ(note().Find("Text")->GetComponent<platform::UiText>()->text(), "LE JEU A ÉTÉ MIS À JOUR");
    Local::SetCurrentLang(before);
}

} // namespace
} // namespace hub_test
