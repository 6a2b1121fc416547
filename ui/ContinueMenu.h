// The continue offer: five real seconds on a bar from green to orange, a video or 20 coins to continue, or
// cancel; and the count-down the hub runs before the game clock resumes.
#pragma once

#include "platform/base/InplaceFunction.h"
#include "ui/UiStubs.h"

struct RewardNotice;

class ContinueMenu : public platform::Cloneable<ContinueMenu, ScreenPanel> {
public:
    using Action = platform::InplaceFunction<void()>;

    int ressurectionPrice = 20;
    UiText turnsLeftText;
    UiText countDownText;
    UiText payCoinsText;
    UiButton watchVideoButton;
    UiButton cancelButton;
    UiButton payCoinsButton;
    UiImage timerBar;
    platform::Color green{0.30f, 0.85f, 0.35f, 1.0f};
    platform::Color orange{1.0f, 0.55f, 0.10f, 1.0f};
    bool watchingVideo = false;
    // Caption shown with the score in level mode.
    bool turnsLeftMsg = false;
    bool watchingContinueVideo = false;

    static constexpr float OFFER_SECONDS = 5.0f;
    // The offer's time is the player's: it holds while the app is away or a dialog covers the screen.
    static bool TimerHeld();

    using ScreenPanel::Init;
    // Also starts listening to the hub for the rewards of "continue_by_video".
    void Init(DynamicUI::DUICanvas* canvas) override;
    // Starts the five-second offer (real time); at zero the offer is declined.
    void Show() override;
    void OnWatchVideoPressed();
    void OnPayCoinsPressed();
    void OnPayCompleted();
    void OnCancelPressed();
    // The ad policy's reward for "continue_by_video".
    void OnVideoWatchedSuccessfully();
    // The continue video closed without a reward: the timer runs again from five seconds, hidden.
    void RewardVideoFailed();
    // The app is back in front: a video requested from here counts as watched.
    void OnApplicationForeground();
    // Shows secs, secs-1, ... 1, one step per `speed` real seconds, then runs `action`; with secs 0 the
    // action runs at once. The count runs on the screen director, which stays active while this panel is
    // hidden.
    void StartCountDown(Action action, float speed, int secs);

private:
    // The hub's word on a rewarded video; only this offer's placement is acted on.
    void OnRewardGranted(const RewardNotice& notice);
    void OnRewardFailed(const RewardNotice& notice);

    // One grant or one cancel per offer: later ones (a reward after the foreground check) are ignored.
    bool m_offerOpen = false;
};
