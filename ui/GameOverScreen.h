// The game-over screen as the hub reaches it: its coin text and social buttons. The screens issue builds the
// rest.
#pragma once

#include "ui/UiStubs.h"

class GameOverScreen : public platform::Cloneable<GameOverScreen, ScreenPanel> {
public:
    UiText coinText;
    UiButton facebookButton;
    UiButton twitterButton;
    UiButton unlockButton;
    UiToggle muteToggle;

    void Init() override;
    // An endless run's new best is kept and reported as the screen shows.
    void Show() override;
    // Does nothing; the director calls it before a run from the start menu.
    void SetTexts() {}
    // Another run of the same mode, waiting for the tap to play.
    void OnRetryPressed();

    // Paid out by the ad policy after a rewarded video.
    UiButton extraLifeButton;
    // One more life; the button goes once the player has more than one.
    void OnExtraLifeEarnedSuccessfully();
    // The next level, waiting for the tap to play; from level 3 on it counts as a completed level.
    void OnSkipEarnedSucsessfully();
};
