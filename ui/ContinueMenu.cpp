// The continue offer's show and its count-down.
#include "ui/ContinueMenu.h"

#include <string>

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Routine.h"
#include "ui/UIManager.h"

namespace {

platform::Routine OfferTimer(ContinueMenu* menu);

platform::Routine Countdown(ContinueMenu* menu, int secs, ContinueMenu::Action action, float speed) {
    menu->countDownText.active = true;
    while (secs > 0) {
        menu->countDownText.text = std::to_string(secs);
        --secs;
        co_await platform::WaitForRealSeconds{speed};
    }
    menu->countDownText.active = false;
    if (action) action();
}

} // namespace

void ContinueMenu::Show() {
    ScreenPanel::Show();
    StartRoutine(OfferTimer(this));
    turnsLeftText.text = std::to_string(Game::score());
}

void ContinueMenu::StartCountDown(Action action, float speed, int secs) {
    if (secs <= 0) {
        countDownText.active = false;
        if (action) action();
        return;
    }
    UIManager* director = Game::UI();
    if (!director) {
        platform::LogError("ContinueMenu: no screen director to run the count-down; continuing at once");
        if (action) action();
        return;
    }
    director->StartRoutine(Countdown(this, secs, std::move(action), speed));
}

namespace {

// The offer's bar drains over five real seconds, from green to orange; at zero the offer is declined.
platform::Routine OfferTimer(ContinueMenu* menu) {
    float t = ContinueMenu::OFFER_SECONDS;
    while (t > 0.0f) {
        const float k = t / ContinueMenu::OFFER_SECONDS;
        menu->timerBar.fillAmount = k;
        menu->timerBar.color = platform::Color::Lerp(menu->orange, menu->green, k);
        co_await platform::NextFrame{};
        t -= menu->engine().clock().unscaledDeltaTime();
    }
    menu->OnCancelPressed();
}

} // namespace

void ContinueMenu::OnPayCoinsPressed() {
    Game::SetCoins(Game::coins() - ressurectionPrice);
    OnPayCompleted();
}

void ContinueMenu::OnPayCompleted() {
    watchingVideo = false;
    StopAllRoutines();
    HideWithAnimation();
    platform::Log("Inside OnVideoWatchedSuccessfully of continue menu");
    Game::Continue(0);
}

void ContinueMenu::OnVideoWatchedSuccessfully() {
    watchingVideo = false;
    platform::Log("Inside OnVideoWatchedSuccessfully of continue menu");
    Game::Continue(0);
}

void ContinueMenu::RewardVideoFailed() {
    watchingVideo = false;
    // The panel is hidden while the video played; the timer runs on the director, which stays active.
    if (UIManager* director = Game::UI()) director->StartRoutine(OfferTimer(this));
}

void ContinueMenu::OnCancelPressed() {
    platform::Log("the score is %d", Game::score());
    StopAllRoutines();
    HideWithAnimation();
    platform::Log("cancel popup");
    Game::DeclineContinue();
}
