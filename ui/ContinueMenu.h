// The continue offer as the hub reaches it: show, and the count-down before the game clock resumes.
// The screens issue adds the timer bar, the video and the coin payment.
#pragma once

#include "platform/base/InplaceFunction.h"
#include "ui/UiStubs.h"

class ContinueMenu : public platform::Cloneable<ContinueMenu, ScreenPanel> {
public:
    using Action = platform::InplaceFunction<void()>;

    int ressurectionPrice = 20;
    UiText turnsLeftText;
    UiText countDownText;

    void Show() override;
    // Shows secs, secs-1, ... 1, one step per `speed` real seconds, then runs `action`; with secs 0 the
    // action runs at once. The count runs on the screen director, which stays active while this panel is
    // hidden.
    void StartCountDown(Action action, float speed, int secs);
};
