// The play screen's texts, pause and banner room.
#include "ui/PlayScreen.h"

#include <string>

#include "game/Game.h"
#include "services/Local.h"
#include "ui/TextFormat.h"
#include "ui/UIManager.h"

void PlayScreen::Init() {
    coinText.text = std::to_string(Game::userData().coins);
    tipText.alpha = 0.0f;
    countDown.active = false;
    tapToPlay.alpha = 0.0f;
    tapToPlayButton.active = false;
    messageText.active = false;
    messageText.alpha = 0.0f;
    continueButton.active = false;
}

void PlayScreen::Show() {
    levelText.active = true;
    attemptTxt.active = true;
    ScreenPanel::Show();
    resumeButton.active = false;
}

void PlayScreen::OnPausePressed() {
    Game::Pause();
    resumeButton.active = true;
    pauseButton.active = false;
}

void PlayScreen::ShowSpaceForAds(bool show) {
    if (show)
        textRootPosition = {0.0f, UIManager::_isIphoneX ? -70.0f : -45.0f};
    else
        textRootPosition = {0.0f, 0.0f};
}

void PlayScreen::SetLevelText() {
    const UserData& data = Game::userData();
    if (data.endlessMode)
        levelText.text = Local::Localize("HIGH") + "\r\n" + Shortest(data.highscore);
    else
        levelText.text = Local::Localize("LEVEL") + " \r\n" + Padded(data.currentLevel, 3);
}
