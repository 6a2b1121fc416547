// The overlay of the first two levels: its message, the finger that taps, and the play button that turns
// (or jumps).
#pragma once

#include <functional>
#include <string>

#include "ui/UiStubs.h"

class TutorialScreen : public platform::Cloneable<TutorialScreen, ScreenPanel> {
public:
    struct Elements {
        UiButton playButton;
        UiText tapToPlayText;
    };

    Elements elements;
    UiText messageText;
    // The play button jumps instead of turning.
    bool jump = false;
    float fingerTravelDistance = 30.0f;

    static constexpr float SHOW_TAP_TEXT_DELAY = 0.1f;
    // Run at each tap of the finger.
    std::function<void()> onTap;

    void SetMessage(const std::string& msg) { messageText.text = msg; }
    void ShowTapText();
    // The finger's place on its stroke: 0 lifted, 1 at the tap.
    float finger() const { return m_finger; }
    void Show() override;
    // Starts the finger's tapping at `speed` unless it is tapping already or the screen is hidden.
    void Tap(float speed);
    bool isTapping() const { return m_isTapping; }
    // The play button: the tutorial's turn (or jump).
    void OnStartPress();
    // A touch the run's input saw while the button can be pressed presses it.
    void Update() override;

private:
    friend platform::Routine Tapping(TutorialScreen* screen, float speed);
    bool m_isTapping = false;
    float m_finger = 0.0f;
};
