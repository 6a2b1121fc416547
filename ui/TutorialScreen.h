// The overlay of the first two levels; for now its play button and show/hide. The screens issue adds the
// finger.
#pragma once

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

    void SetMessage(const std::string& msg) { messageText.text = msg; }
};
