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

    // Starts the five-second offer (real time); at zero the offer is declined.
    void Show() override;
    static constexpr float OFFER_SECONDS = 5.0f;
    void OnPayCoinsPressed();
    void OnPayCompleted();
    void OnCancelPressed();
    void OnVideoWatchedSuccessfully();
    void RewardVideoFailed();
    bool watchingVideo = false;
    bool watchingContinueVideo = false;
    UiImage timerBar;
    platform::Color green{0.30f, 0.85f, 0.35f, 1.0f};
    platform::Color orange{1.0f, 0.55f, 0.10f, 1.0f};
    // Shows secs, secs-1, ... 1, one step per `speed` real seconds, then runs `action`; with secs 0 the
    // action runs at once. The count runs on the screen director, which stays active while this panel is
    // hidden.
    void StartCountDown(Action action, float speed, int secs);
};
