// Game-over screen start-up.
#include "ui/GameOverScreen.h"

#include <string>

#include "game/Game.h"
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
