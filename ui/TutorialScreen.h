// The overlay of the first two levels: its message, the finger that taps, and the play button that turns
// (or jumps). The screens issue adds the finger's picture and the panel animations.
#pragma once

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

    void SetMessage(const std::string& msg) { messageText.text = msg; }
    void Show() override;
    // Starts the finger's tapping at `speed` unless it is tapping already or the screen is hidden.
    void Tap(float speed);
    bool isTapping() const { return m_isTapping; }
    // The play button: the tutorial's turn (or jump).
    void OnStartPress();
    // Until the panel framework routes touches, a touch that begins while the button shows presses it.
    void Update() override;

private:
    friend platform::Routine Tapping(TutorialScreen* screen, float speed);
    bool m_isTapping = false;
    float m_finger = 0.0f;
};
