// The continue offer's timer, its three ways out and the count-down before the game resumes.
#include "ui/ContinueMenu.h"

#include <string>

#include "ads/AdsService.h"
#include "game/Game.h"
#include "game/RewardNotice.h"
#include "platform/base/Saturating.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/NativeDialog.h"
#include "platform/time/Routine.h"
#include "services/GameAnalytics.h"
#include "ui/DUIDialog.h"
#include "ui/UIManager.h"

namespace {

platform::Routine OfferTimer(ContinueMenu* menu, platform::Behaviour* clockOwner);

// Runs on whichever object starts it and keeps a raw pointer to the menu, so the menu must outlive
// the count. With secs 3 and speed 0.5 the label reads 3, 2, 1 for half a real second each, and
// the action runs after 1.5 seconds.
platform::Routine Countdown(ContinueMenu* menu, int secs, ContinueMenu::Action action, float speed) {
    menu->countDownText.active = true;
    while (secs > 0) {
        menu->countDownText.text = std::to_string(secs);
        --secs;
        co_await platform::WaitForRealSeconds{speed};
    }
    menu->countDownText.active = false;
    // The label is switched off first, so the action starts with no number left on screen; an
    // empty action is skipped.
    if (action) action();
}

// The bar drains over five real seconds, from green to orange; at zero the offer is declined.
platform::Routine OfferTimer(ContinueMenu* menu, platform::Behaviour* clockOwner) {
    float t = ContinueMenu::OFFER_SECONDS;
    while (t > 0.0f) {
        // The fraction left drives both fill and colour: at t = 2.5, k is 0.5, a half-full bar
        // midway between orange and green.
        const float k = t / ContinueMenu::OFFER_SECONDS;
        menu->timerBar.fillAmount = k;
        menu->timerBar.color = platform::Color::Lerp(menu->orange, menu->green, k);
        co_await platform::NextFrame{};
        // While held, the routine still wakes each frame but takes nothing off t, so the bar
        // stands still and resumes from the same value.
        if (!ContinueMenu::TimerHeld()) t -= clockOwner->engine().clock().unscaledDeltaTime();
    }
    // Inside the loop k stays above zero, so the empty bar and pure orange have to be set here.
    menu->timerBar.fillAmount = 0.0f;
    menu->timerBar.color = menu->orange;
    menu->OnCancelPressed();
}

void ConnectionError() {
    Game* game = Game::instance();
    platform::NativeDialog* dialog = game ? game->platformServices().dialog : nullptr;
    if (dialog)
        dialog->ShowSubmit("Connection Error", "Please check your internet connection", "OK",
                           [] { platform::Log("OK"); });
    else
        platform::LogWarning("Connection Error: Please check your internet connection");
}

} // namespace

void ContinueMenu::Init(DynamicUI::DUICanvas* canvas) {
    const bool first = !initialized();
    ScreenPanel::Init(canvas);
    // Listeners are added only on the call that turns initialized() from false to true; a repeated
    // Init would otherwise register them twice and handle each reward twice.
    if (!first || !initialized()) return;
    Game::onRewardGranted().AddListener(this, &ContinueMenu::OnRewardGranted);
    Game::onRewardFailed().AddListener(this, &ContinueMenu::OnRewardFailed);
}

void ContinueMenu::OnRewardGranted(const RewardNotice& notice) {
    if (notice.placement != RewardPlacement::ContinueByVideo) return;
    // A return to the app pays only for a video this offer still waits for.
    if (notice.onReturn && !watchingContinueVideo) return;
    // Cleared before the paid test, so a notice already settled elsewhere still ends the wait for
    // the video.
    watchingContinueVideo = false;
    if (*notice.paid) return;
    *notice.paid = true;
    OnVideoWatchedSuccessfully();
}

void ContinueMenu::OnRewardFailed(const RewardNotice& notice) {
    if (notice.placement != RewardPlacement::ContinueByVideo) return;
    watchingContinueVideo = false;
    if (*notice.paid) return;
    *notice.paid = true;
    RewardVideoFailed();
}

void ContinueMenu::Show() {
    ScreenPanel::Show();
    // Opened before the timer starts, because OnCancelPressed, which the timer calls at zero,
    // ignores a closed offer.
    m_offerOpen = true;
    watchingContinueVideo = false;
    StartRoutine(OfferTimer(this, this));
    turnsLeftMsg = !Game::userData().endlessMode;
    turnsLeftText.text = std::to_string(Game::score());
    // Coins short of the price: the pay button shows, greyed, so the player sees what a continue costs.
    payCoinsButton.interactable = Game::coins() >= ressurectionPrice;
    payCoinsText.text = std::to_string(ressurectionPrice);
}

bool ContinueMenu::TimerHeld() {
    const Game* game = Game::instance();
    // Without a game there is no background state or dialog to ask about, so the timer runs.
    if (!game) return false;
    if (game->inBackground()) return true;
    const platform::NativeDialog* native = game->platformServices().dialog;
    if (native && native->isOpen()) return true;
    const DynamicUI::DUIDialog* message = DynamicUI::DUIDialog::instance();
    return message && message->isVisible();
}

void ContinueMenu::StartCountDown(Action action, float speed, int secs) {
    // Zero or negative counts run the action inside this call, before it returns; otherwise it
    // runs later from the routine.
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
    // The action is moved into the routine, which keeps it alive after this function returns.
    director->StartRoutine(Countdown(this, secs, std::move(action), speed));
}

void ContinueMenu::OnWatchVideoPressed() {
    if (!m_offerOpen) return;
    watchingVideo = true;
    if (GameAnalytics* a = Game::analytics()) a->LogEvent("ad_events", "watch_video", "continue_by_video");
    // A request that plays no video leaves nothing to be watched: a return from the background must not
    // count it as watched.
    if (!AdsService::IsInternetConnected()) {
        watchingVideo = false;
        ConnectionError();
        return;
    }
    AdsService* ads = AdsService::SharedInstance();
    const bool ok = ads && ads->PlayVideoWithBackup("continue_by_video", true);
    platform::Log("available on reward ad :%s", ok ? "True" : "False");
    if (!ok) {
        // The offer stays open and its timer keeps running, so the player can still pay, retry or
        // cancel in the time left.
        watchingVideo = false;
        return;
    }
    watchingContinueVideo = true;
    // Stops the timer so it cannot decline the offer during the video. m_offerOpen stays true,
    // since the reward handlers need an open offer to continue the game or restart the timer.
    StopAllRoutines();
    HideWithAnimation();
}

void ContinueMenu::OnPayCoinsPressed() {
    if (!m_offerOpen) return;
    // The price is added as a negative amount: 50 coins at a price of 20 leave 30.
    Game::SetCoins(platform::SaturatingAdd(Game::coins(), -ressurectionPrice));
    OnPayCompleted();
}

void ContinueMenu::OnPayCompleted() {
    if (!m_offerOpen) return;
    // Closed before the game continues, so a late reward, a second press or a timer reaching zero
    // finds no open offer.
    m_offerOpen = false;
    watchingVideo = false;
    StopAllRoutines();
    HideWithAnimation();
    platform::Log("Inside OnVideoWatchedSuccessfully of continue menu");
    Game::Continue(0);
}

void ContinueMenu::OnVideoWatchedSuccessfully() {
    watchingVideo = false;
    watchingContinueVideo = false;
    // The watch flags above are cleared even when the offer is already closed, so a stale request
    // cannot count for the next one.
    if (!m_offerOpen) return;
    m_offerOpen = false;
    StopAllRoutines();
    HideWithAnimation();
    platform::Log("Inside OnVideoWatchedSuccessfully of continue menu");
    Game::Continue(0);
}

void ContinueMenu::RewardVideoFailed() {
    watchingVideo = false;
    watchingContinueVideo = false;
    if (!m_offerOpen) return;
    // The panel is hidden while the video played; the timer runs on the director, which stays active.
    if (UIManager* director = Game::UI()) director->StartRoutine(OfferTimer(this, director));
}

void ContinueMenu::OnApplicationForeground() {
    // nodePtr() is tested first so that node() is reached only when the menu is attached to a
    // node.
    if (nodePtr() && node().activeInHierarchy() && watchingVideo) OnVideoWatchedSuccessfully();
}

// Serves both the cancel button and the timer's end; whichever comes first closes the offer, and
// the other returns at the guard.
void ContinueMenu::OnCancelPressed() {
    if (!m_offerOpen) return;
    m_offerOpen = false;
    platform::LogDebug("the score is %d", Game::score());
    StopAllRoutines();
    HideWithAnimation();
    platform::LogDebug("cancel popup");
    Game::DeclineContinue();
}
