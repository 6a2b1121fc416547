// Game-over screen start-up.
#include "ui/GameOverScreen.h"

#include <string>

#include "actors/TrajectoryRecorder.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "services/AppsFlyerConfig.h"
#include "services/GameAnalytics.h"
#include "run/Controller.h"
#include "services/MilestoneReports.h"
#include "ui/PlayScreen.h"
#include "ui/UIManager.h"

void GameOverScreen::Init() {
    const UserData& data = Game::userData();
    coinText.text = std::to_string(data.coins);
    // A page already visited earns nothing more, so its button stays away.
    facebookButton.active = !data.likedOnFacebook;
    twitterButton.active = !data.followedOnTwitter;
}

void GameOverScreen::Show() {
    ScreenPanel::Show();
    if (Game::userData().endlessMode) MilestoneReports::EndlessRunOver(Game::score());
}

void GameOverScreen::OnRetryPressed() {
    UIManager* director = Game::UI();
    if (director && director->topMenu) director->topMenu->SetActive(false);
    HideWithAnimation();
    Game::StartRun();
    if (Controller* c = Game::controller()) c->SetActive(false);
    if (director && director->playScreen) director->playScreen->ShowTapToPlayButton();
}

void GameOverScreen::OnExtraLifeEarnedSuccessfully() {
    UIManager* director = Game::UI();
    if (!director) {
        platform::LogError("GameOverScreen: no screen director to give the extra life to");
        return;
    }
    director->SetLives(director->lives() + 1);
    Game::SaveGame();
    if (director->lives() > 1) extraLifeButton.active = false;
}

void GameOverScreen::OnSkipEarnedSucsessfully() {
    UserData& data = Game::userData();
    data.currentLevelAttempts = 0;
    data.currentLevel += 1;
    if (TrajectoryRecorder* trail = Game::trajectory()) trail->Clear();
    Game::SaveGame();
    OnRetryPressed();
    const int level = data.currentLevel;
    if (level < 3) return;
    if (const GameAnalytics* analytics = Game::analytics()) {
        analytics->LogEvent("mode", "level_mode", "completed");
        analytics->LogEvent("mode", "level_mode", "level_" + std::to_string(level) + "_completed");
    }
    AppsFlyerConfig::SendLevelCompleted(level);
}
