// The heads-up display of a run: score, coins, level caption, tries, tip, pause with its resume count-down,
// the tap-to-play and continue areas, a transient message, and room for a banner.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/time/Routine.h"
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
    // Resting height of the resume button's image and its bob around it (real time).
    float resumeButtonYpos = 0.0f;
    float resumeBobAmplitude = 12.0f;
    float resumeBobPeriod = 1.2f;
    // The resume button's image offset this frame.
    float resumeButtonOffset = 0.0f;
    // Anchored position of the block of texts that moves down to leave room for a banner.
    glm::vec2 textRootPosition{0.0f};

    // Seconds the text fades of this screen take (real time), as the view applies them.
    static constexpr float TIP_FADE = 0.3f;
    static constexpr float TIP_SECONDS = 2.0f;
    static constexpr float MESSAGE_FADE = 0.4f;
    static constexpr float TAP_TO_PLAY_FADE = 0.5f;
    // One digit of the resume count-down, real seconds.
    static constexpr float COUNT_STEP = 0.5f;

    using ScreenPanel::Init;
    void Init() override;
    void Show() override;
    void Update() override;

    // The pause button, or the hub when the app goes to the background during a run. A resume count-down
    // that is running stops: the run stays paused until the resume button is pressed again.
    void OnPausePressed();
    // Whether the run waits for the resume button (the resume screen shows).
    bool paused() const { return resumeButton.active; }
    // A run that starts or ends is not paused: the resume screen and a count-down go, the pause button
    // comes back. The game clock is left as it is.
    void ClearPause();
    // The resume button: 3, 2, 1 in real time, then the game clock runs again.
    void OnResume();
    bool countingDown() const { return m_countingDown; }
    void ShowMessage(const std::string& msg, float duration);
    void DisableMessageText();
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

private:
    friend platform::Routine ResumeCountDown(PlayScreen* screen);
    void StopCountDown();
    bool m_countingDown = false;
    platform::RoutineHandle m_countDown;
    float m_bobTime = 0.0f;
};
