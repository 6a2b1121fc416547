// The screens' side of the run: the level caption, the level's end, the continue button and the tutorial's
// prompts, each done when the run controller raises it.
#include "ui/UIManager.h"

#include "platform/log/Log.h"
#include "run/Controller.h"
#include "services/Local.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/TutorialScreen.h"

namespace {
// The finished level's number stands alone, this large, behind the level-complete screen.
constexpr int LEVEL_END_SCORE_SIZE = 15;
} // namespace

void UIManager::ListenToRun(Controller& controller) {
    controller.onLevelTextChanged().AddListener([this] {
        if (playScreen) playScreen->SetLevelText();
    });
    controller.onLevelCompleted().AddListener([this] {
        if (levelCompletedScreen)
            levelCompletedScreen->Show();
        else
            platform::LogError("Controller: no level-complete screen to show");
    });
    controller.onLevelScoreShown().AddListener([this] {
        if (!playScreen) return;
        playScreen->circle.enabled = false;
        playScreen->scoreText.fontSize = LEVEL_END_SCORE_SIZE;
    });
    controller.onContinueOffered().AddListener([this] {
        if (playScreen)
            playScreen->ShowContinueButton();
        else
            platform::LogError("Controller: no play screen to continue from; the run stays paused");
    });
    controller.onTutorialPrompt().AddListener([this](const char* key) {
        if (!tutorialScreen) {
            platform::LogError("Controller: no tutorial screen to show \"%s\"", key);
            return;
        }
        tutorialScreen->SetMessage(Local::Localize(key));
        if (!tutorialScreen->visible()) tutorialScreen->ShowWithAnimation();
    });
    controller.onTutorialTap().AddListener([this](float speed) {
        if (tutorialScreen) tutorialScreen->Tap(speed);
    });
    controller.SetTutorialShowing([this] { return tutorialScreen && tutorialScreen->visible(); });
}
