// Level complete: the next level is built before the run starts again.
#include "ui/LevelCompletedScreen.h"

#include <string>

#include "game/Game.h"
#include "run/Controller.h"
#include "services/MilestoneReports.h"
#include "ui/PlayScreen.h"
#include "ui/UIManager.h"

namespace {

void StartWaitingRun() {
    Game::StartRun();
    if (Controller* c = Game::controller()) c->SetActive(false);
    if (UIManager* director = Game::UI(); director && director->playScreen)
        director->playScreen->ShowTapToPlayButton();
}

} // namespace

void LevelCompletedScreen::Show() {
    ScreenPanel::Show();
    levelText.text = std::to_string(Game::userData().currentLevel);
    MilestoneReports::LevelCompleted(Game::userData().currentLevel);
}

void LevelCompletedScreen::OnNextPressed() {
    Hide();
    if (UIManager* director = Game::UI(); director && director->playScreen)
        director->playScreen->messageText.active = false;
    if (Controller* c = Game::controller()) c->BuildLevel(Game::userData().currentLevel + 1);
    StartWaitingRun();
}

void LevelCompletedScreen::OnChallengePressed() {
    Hide();
    Game::userData().endlessMode = true;
    StartWaitingRun();
}
