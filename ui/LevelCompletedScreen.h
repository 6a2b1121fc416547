// The level-complete screen: the next level, or the endless mode. The screens issue adds its look and fades.
#pragma once

#include "ui/UiStubs.h"

class LevelCompletedScreen : public platform::Cloneable<LevelCompletedScreen, ScreenPanel> {
public:
    UiText levelText;

    void Show() override;
    // Builds the next level and starts it, waiting for the tap to play.
    void OnNextPressed();
    // Switches to the endless mode and starts a run, waiting for the tap to play.
    void OnChallengePressed();
};
