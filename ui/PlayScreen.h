// The heads-up display of a run: score, coins, level caption, tries, pause, and room for a banner.
// The screens issue adds the resume count-down, tips, messages and tap-to-play.
#pragma once

#include <glm/vec2.hpp>

#include "ui/UiStubs.h"

class PlayScreen : public platform::Cloneable<PlayScreen, ScreenPanel> {
public:
    UiText scoreText;
    UiText coinText;
    UiText tipText;
    UiText levelText;
    UiText countDown;
    UiText tapToPlay;
    UiText messageText;
    UiText attemptTxt;
    UiImage circle;
    UiButton resumeButton;
    UiButton pauseButton;
    UiButton tapToPlayButton;
    UiButton continueButton;
    bool endlessScoreObj = true;
    bool levelScoreObj = true;
    // Anchored position of the block of texts that moves down to leave room for a banner.
    glm::vec2 textRootPosition{0.0f};

    void Init() override;
    void Show() override;

    // The pause button, or the hub when the app goes to the background during a run.
    void OnPausePressed();
    // Moves the texts down for a banner, or back.
    void ShowSpaceForAds(bool show);
    // The best score (endless) or the level number (level mode) with its caption.
    void SetLevelText();
    // A run that waits at its first segment: the full-screen tap area and its caption.
    void ShowTapToPlayButton();
    // Touch-down anywhere on the tap area: the waiting run starts moving.
    void OnTapToPlayPressed();
    // After a resurrection; a touch on it resumes the run like the tap area.
    void ShowContinueButton();
    void OnContinuePressed() { OnTapToPlayPressed(); }
};
