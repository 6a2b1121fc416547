// The play screen's texts, pause and banner room.
#include "ui/PlayScreen.h"

#include <string>

#include "game/Game.h"
#include "run/Controller.h"
#include "services/Local.h"
#include "services/SoundManager.h"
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

void PlayScreen::ShowTapToPlayButton() {
    tapToPlayButton.active = true;
    tapToPlay.alpha = 1.0f;
}

void PlayScreen::OnTapToPlayPressed() {
    if (SoundManager* sound = Game::sound()) sound->Play(sound->buttonTap, 1.0f);
    tapToPlay.alpha = 0.0f;
    tapToPlayButton.active = false;
    continueButton.active = false;
    if (Controller* c = Game::controller()) c->SetActive(true);
    if (SoundManager* sound = Game::sound()) sound->PlaySlide();
}

void PlayScreen::ShowContinueButton() { continueButton.active = true; }
