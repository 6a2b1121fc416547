// The level-complete screen: names the finished level, reports it, may show an interstitial, and leads to
// the next level or to endless mode through a fade.
#pragma once

#include <string>

#include "ui/UiStubs.h"

struct AdsConfig;

class LevelCompletedScreen : public platform::Cloneable<LevelCompletedScreen, ScreenPanel> {
public:
    static constexpr float NEXT_FADE = 0.4f;

    UiText titleText;
    // The finished level's number.
    UiText levelText;
    UiButton nextButton;
    UiButton challengeButton;
    // The ad policy's rule and periods, as on the game-over screen (UseAdSettings). 0 or less: never.
    std::string adLogicType = "B";
    int attemptsAdCount = 3;
    int levelCompleteAdCount = 3;
    void UseAdSettings(const AdsConfig& config);

    void Show() override;
    // Builds the next level and starts it, waiting for the tap to play.
    void OnNextPressed();
    // Switches to the endless mode and starts a run, waiting for the tap to play.
    void OnChallengePressed();
};
