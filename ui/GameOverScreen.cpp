// Game-over screen: showing the result, the interstitial decision and every button's handler.
#include "ui/GameOverScreen.h"

#include <algorithm>
#include <string>

#include "ads/AdHTTPService.h"
#include "ads/AdsConfig.h"
#include "ads/AdsService.h"
#include "ads/EveryNth.h"
#include "game/Game.h"
#include "game/MilestoneReports.h"
#include "game/RewardNotice.h"
#include "platform/base/Saturating.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/NativeDialog.h"
#include "platform/services/SystemBrowser.h"
#include "platform/time/Routine.h"
#include "run/Controller.h"
#include "run/TrajectoryRecorder.h"
#include "services/AchievementManager.h"
#include "services/AppsFlyerConfig.h"
#include "services/GameAnalytics.h"
#include "services/Local.h"
#include "services/SoundManager.h"
#include "ui/DUIDialog.h"
#include "ui/PlayScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/TextFormat.h"
#include "ui/UIManager.h"

namespace {

constexpr float MODE_FADE = 0.5f;
constexpr float REVIEW_DELAY = 0.5f;
// What one coin shower pays in total, split evenly over the flying coins: 100 / 10 gives 10 per
// coin. The division is integral, so a total that is not a multiple of COIN_COUNT would lose its
// remainder.
constexpr int SHOWER_COINS = 100;

// Falls back to a log line when there is no game or the platform offers no native dialog, so
// callers need no check of their own.
void ConnectionError() {
    Game* game = Game::instance();
    if (platform::NativeDialog* dialog = game ? game->platformServices().dialog : nullptr)
        dialog->ShowSubmit("Connection Error", "Please check your internet connection", "OK",
                           [] { platform::Log("OK"); });
    else
        platform::LogWarning("Connection Error: Please check your internet connection");
}

void Interstitial(const char* placement) {
    if (AdsService* ads = AdsService::SharedInstance()) ads->ShowInterstitialWithBackup(placement);
}

// Called at the press, before the video is requested, so the event counts attempts to watch and
// not finished videos.
void LogVideo(const char* placement) {
    if (GameAnalytics* a = Game::analytics()) a->LogEvent("ad_events", "watch_video", placement);
}

void PlayVideo(const char* placement) {
    if (AdsService* ads = AdsService::SharedInstance()) ads->PlayVideoWithBackup(placement, true);
}

} // namespace

// Replaces only the rule and the periods. The counters they are compared with live in AdsService
// and keep their values, so new settings take effect at the next Show without restarting the
// count.
void GameOverScreen::UseAdSettings(const AdsConfig& config) {
    adLogicType = config.adLogicType;
    attemptsAdCount = config.attemptsAdCount;
    challengeAdCount = config.challengeAdCount;
    levelFailedAdCount = config.levelFailedAdCount;
}

void GameOverScreen::Init(DynamicUI::DUICanvas* canvas) {
    // Read before the base Init runs. Comparing the state before and after it adds the reward
    // listener only on the call that really initialises the screen; a repeated Init would
    // otherwise register it twice.
    const bool first = !initialized();
    DUIPanel::Init(canvas);
    if (first && initialized()) Game::onRewardGranted().AddListener(this, &GameOverScreen::OnRewardGranted);
    const UserData& data = Game::userData();
    muteToggle.isOn = data.mute;
    coinText.text = std::to_string(data.coins);
    coinActive.fill(false);
    // A page already visited earns nothing more, so its button stays away.
    facebookButton.active = !data.likedOnFacebook;
    twitterButton.active = !data.followedOnTwitter;
    elements.rateUsButton.active = !data.rated;
}

// Fills in the result first and decides about ads last. The counters go up before the decision, so
// the game over being shown is already included in the periods.
void GameOverScreen::Show() {
    ScreenPanel::Show();
    UserData& data = Game::userData();
    const bool endless = data.endlessMode;
    challengeButton.interactable = data.currentLevel > 3;
    Game::SetAttemptsTexts();
    UIManager* director = Game::UI();
    if (director && director->playScreen) director->playScreen->ShowSpaceForAds(true);
    if (director && director->livesRoot) director->livesRoot->SetActive(endless);
    if (director && director->topMenu) director->topMenu->SetActive(true);
    challengePanel = endless;
    levelPanel = !endless;
    // Offered at 0 or 1 lives. OnExtraLifeEarnedSuccessfully hides the button by the same limit,
    // so change both together.
    extraLifeButton.active = director && Game::lives() < 2;
    // Needs level 4 or higher and at least five attempts at it: level 4 with 4 attempts shows no
    // button, with 5 it does.
    skipLevelButton.active = data.currentLevel >= 4 && data.currentLevelAttempts > 4;
    AdsService* ads = AdsService::SharedInstance();
    if (endless) {
        if (ads) ++ads->challengeModeAttempt;
        const int score = Game::score();
        MilestoneReports::EndlessRunOver(score);
        elements.scoreText.text = std::to_string(score);
        elements.bestText.text = Local::Localize("HIGH") + " " + Shortest(data.highscore);
    } else {
        if (ads) ++ads->levelModeAttempt;
        levelFailedText.text = Local::Localize("LEVEL") + " " + std::to_string(data.currentLevel);
    }
    if (ads) ++ads->attempts;
    if (SoundManager* sound = Game::sound()) {
        sound->FadeLayerOut(1, 5.0f);
        sound->FadeLayerOut(2, 5.0f);
    }
    // Everything above must work without ads; from here on the service is required.
    if (!ads) return;
    ads->HideBanner();
    ads->ShowAdmobBannerAtTop(endless ? "challenge_mode_game_over_banner" : "level_mode_game_over_banner");
    // Rule "A" counts game overs of both modes together. With a period of 3, an interstitial at
    // attempt 3 carries the initial placement, and later ones carry the placement of the mode just
    // played.
    if (adLogicType == "A") {
        if (EveryNth(ads->attempts, attemptsAdCount))
            Interstitial(ads->attempts == attemptsAdCount ? "initial_attempt_interstitial"
                         : endless                        ? "challenge_mode_game_over_interstitial"
                                                          : "level_mode_game_over_interstitial");
    } else if (endless) {
        // Any rule other than "A", the default "B" included, ends up here and counts each mode by
        // itself: two endless runs and one failed level leave the counters at 2 and 1, so a period
        // of 3 is not yet reached in either.
        if (EveryNth(ads->challengeModeAttempt, challengeAdCount))
            Interstitial("challenge_mode_game_over_interstitial");
    } else if (EveryNth(ads->levelModeAttempt, levelFailedAdCount)) {
        Interstitial("level_mode_game_over_interstitial");
    }
}

// Starts a run that stands still until the player taps. The mode is stored before StartRun so that
// the run begins with it in place, and the controller is switched off after StartRun so that it
// stays off whatever the start did to it.
void GameOverScreen::StartWaitingRun(bool endless) {
    HideWithAnimation();
    Game::userData().endlessMode = endless;
    Game::StartRun();
    if (Controller* c = Game::controller()) c->SetActive(false);
    if (UIManager* director = Game::UI(); director && director->playScreen)
        director->playScreen->ShowTapToPlayButton();
}

// Also the last step of a level skip, where the current level has already been moved on, so the
// "retry" then plays the next one.
void GameOverScreen::OnRetryPressed() {
    UIManager* director = Game::UI();
    if (director && director->topMenu) director->topMenu->SetActive(false);
    StartWaitingRun(Game::userData().endlessMode);
}

void GameOverScreen::OnChallngeModePressed() {
    StartWaitingRun(true);
}
void GameOverScreen::OnLevelModePressed() {
    StartWaitingRun(false);
}

void GameOverScreen::OnPlayPressed() {
    // The coin shower is still paying coins and saves only at its end, so no run may start from
    // here until it is over.
    if (isGiftAnimating) return;
    HideWithAnimation();
    Game::StartRun();
}

// Only flips and saves the mode, then fades the screen; no run is started. The event is logged
// after the flip and so names the mode being entered.
void GameOverScreen::OnModePressed() {
    UserData& data = Game::userData();
    data.endlessMode = !data.endlessMode;
    if (GameAnalytics* a = Game::analytics())
        a->LogEvent("mode", "mode_changed", data.endlessMode ? "endless_mode" : "level_mode");
    Game::SaveGame();
    if (UIManager* director = Game::UI()) director->FadeOut({}, MODE_FADE, 0.0f);
}

// Pays nothing itself. The life is added when the reward notice for this placement reaches
// OnRewardGranted.
void GameOverScreen::OnExtraLifePressed() {
    LogVideo("extra_life_by_video");
    PlayVideo("extra_life_by_video");
}

// Uses the same placement as OnExtraLifePressed, so the reward takes the same path, but an offline
// player gets the connection message. The event is logged before that check and includes offline
// presses.
void GameOverScreen::OnEarnPressed() {
    LogVideo("extra_life_by_video");
    if (!AdsService::IsInternetConnected()) {
        ConnectionError();
        return;
    }
    PlayVideo("extra_life_by_video");
}

void GameOverScreen::OnSkipPressed() {
    LogVideo("skip_level_by_video");
    PlayVideo("skip_level_by_video");
}

void GameOverScreen::OnRewardGranted(const RewardNotice& notice) {
    const bool extraLife = notice.placement == RewardPlacement::ExtraLifeByVideo;
    if (!extraLife && notice.placement != RewardPlacement::SkipLevelByVideo) return;
    // The notice points at a flag outside itself, so a notice already paid is recognised here. The
    // flag is raised before the handler runs, which keeps a nested delivery of the same notice
    // from paying again.
    if (*notice.paid) return;
    *notice.paid = true;
    if (extraLife)
        OnExtraLifeEarnedSuccessfully();
    else
        OnSkipEarnedSucsessfully();
}

void GameOverScreen::OnExtraLifeEarnedSuccessfully() {
    UIManager* director = Game::UI();
    if (director) Game::SetLives(platform::SaturatingAdd(Game::lives(), 1));
    Game::SaveGame();
    // Going from 0 to 1 life keeps the button, going from 1 to 2 removes it.
    if (director && Game::lives() > 1) extraLifeButton.active = false;
    // Level mode shows no lives: the player still sees the life arrive.
    if (director) director->ShowToast("EXTRA LIFE");
}

void GameOverScreen::OnSkipEarnedSucsessfully() {
    UserData& data = Game::userData();
    // The attempts belong to the level being left. If they were kept, the next level could offer
    // its skip button straight away.
    data.currentLevelAttempts = 0;
    platform::SaturatingIncrement(data.currentLevel);
    if (TrajectoryRecorder* t = Game::trajectory()) t->Clear();
    // Saved before the new run starts, so the skipped level is stored even if that run is never
    // finished.
    Game::SaveGame();
    OnRetryPressed();
    MilestoneReports::LevelSkipped(data.currentLevel);
}

void GameOverScreen::OnRateUsPressed() {
    if (!AdsService::IsInternetConnected()) {
        ConnectionError();
        return;
    }
    Game* game = Game::instance();
    if (platform::SystemBrowser* browser = game ? game->platformServices().browser : nullptr)
        browser->OpenURL(game->storeURL);
    // The thank-you step is scheduled by time from the press, and also when no browser is
    // available.
    Invoke("OnReviewCompleted", REVIEW_DELAY, [this] { OnReviewCompleted(); });
}

void GameOverScreen::OnReviewCompleted() {
    // Once the rating reward has run, a later call ends here and neither opens the dialog nor pays
    // again.
    if (Game::userData().rated) return;
    DynamicUI::DUIDialog* dialog = DynamicUI::DUIDialog::instance();
    auto reward = [this] {
        // The coin shower only when the review settings allow it.
        const AdHTTPService* review = AdHTTPService::SharedInstance();
        if (review && review->canShowReviewButton()) OnEarnedSucsessfully();
        elements.rateUsButton.active = false;
        rateUsIAPButton.active = false;
        Game::userData().rated = true;
        Game::SaveGame();
        unlockButton.active = false;
    };
    // The dialog receives the reward as its callback; without a dialog it runs at once, so the
    // flag is still set and saved.
    if (dialog)
        dialog->Open(Local::Localize("Thank You!"), reward);
    else
        reward();
}

// Runs over many frames: the coins first burst out around giftFrom, then fly to giftTo one after
// another, each paying its share on arrival. It keeps a bare pointer to the screen and uses it
// after every wait, so it must not be resumed once the screen is gone.
platform::Routine GiftAnimation(GameOverScreen* screen) {
    if (SoundManager* sound = Game::sound()) sound->Play(sound->coinAnimation, 1.0f);
    // Raised before the first wait, so that from then on OnEarnedSucsessfully and OnPlayPressed
    // turn presses away.
    screen->isGiftAnimating = true;
    screen->giftButton.active = false;
    co_await platform::NextFrame{};
    Game::userData().lastTimeGiftWasRecieved = Game::LocalTimeText();
    screen->elements.rewardText.text = std::to_string(screen->watchAdReward);
    screen->elements.rewardPanel = true;
    platform::Random& random = screen->engine().random();
    std::array<glm::vec2, GameOverScreen::COIN_COUNT> scatter{};
    std::array<float, GameOverScreen::COIN_COUNT> speed{};
    for (int i = 0; i < GameOverScreen::COIN_COUNT; ++i) {
        // Picks a distance of 10 to 100 and then a side, so no coin stays closer than 10 to the
        // start on either axis. A distance of 40 with a draw of 0.3 gives -40, with 0.7 it gives
        // 40.
        auto offset = [&random] {
            const float m = random.Range(10.0f, 100.0f);
            return random.Range(0.0f, 1.0f) < 0.5f ? -m : m;
        };
        scatter[i] = screen->giftFrom + glm::vec2(offset(), offset());
        speed[i] = static_cast<float>(random.Range(8, 12));
        screen->coins[i] = screen->giftFrom;
        screen->coinActive[i] = true;
    }
    // Takes about a third of a second. Each step covers a share p of the way still left, not of
    // the whole way: at 60 frames a second p is 0.05, then 0.10, which adds up to 14.5% after two
    // frames. The cap at 1 puts the coins exactly on their scatter points at the end.
    for (float p = 0.0f; p < 1.0f;) {
        p += 3.0f * screen->engine().clock().deltaTime();
        for (int i = 0; i < GameOverScreen::COIN_COUNT; ++i)
            screen->coins[i] += (scatter[i] - screen->coins[i]) * std::min(p, 1.0f);
        co_await platform::NextFrame{};
    }
    for (int i = 0; i < GameOverScreen::COIN_COUNT; ++i) {
        float timer = 0.0f;
        while (timer < 1.0f) {
            // The speed is in flights per second: 8 means an eighth of a second. The cap keeps the
            // curve's input within 0 to 1, and the default curve gives 1 there, so the last step
            // lands the coin on giftTo.
            timer = std::min(1.0f, timer + screen->engine().clock().deltaTime() * speed[i]);
            screen->coins[i] += (screen->giftTo - screen->coins[i]) * screen->coinCurve.Evaluate(timer);
            co_await platform::NextFrame{};
        }
        screen->coinActive[i] = false;
        // Paid coin by coin, so the total grows with each landing; the save follows once, after
        // the last coin.
        Game::SetCoins(platform::SaturatingAdd(Game::coins(), SHOWER_COINS / GameOverScreen::COIN_COUNT));
        co_await platform::NextFrame{};
    }
    screen->isGiftAnimating = false;
    screen->elements.rewardPanel = false;
    Game::SaveGame();
}

void GameOverScreen::OnEarnedSucsessfully() {
    // Two showers at once would move the same coins array and share one flag, so a second request
    // is dropped.
    if (isGiftAnimating) return;
    elements.earnPanel = false;
    StartRoutine(GiftAnimation(this));
}

void GameOverScreen::OnSettingsClicked() {
    UIManager* director = Game::UI();
    if (!director) return;
    if (director->topMenu) director->topMenu->SetActive(false);
    SettingsScreen* settings = director->settings;
    // The panel being left is remembered before it is hidden, so the settings screen knows where
    // to return. The start panel goes first; this screen is taken only when that one is not
    // showing. If neither is active, prevPanel keeps its old value.
    if (director->startPanel && director->startPanel->activeSelf()) {
        if (settings) settings->prevPanel = director->startPanel;
        director->startPanel->SetActive(false);
    } else if (nodePtr() && node().activeSelf()) {
        if (settings) settings->prevPanel = &node();
        node().SetActive(false);
    }
    if (settings) settings->Show();
}

void GameOverScreen::OnMuteToggle(bool mute) {
    if (UIManager* director = Game::UI()) director->OnMutePressed(mute);
}

void GameOverScreen::OnGameCenterPressed() {
    if (UIManager* director = Game::UI()) director->OnLeaderboardPressed();
}

void GameOverScreen::OnSharePressed() {
    if (!AdsService::IsInternetConnected()) {
        ConnectionError();
        return;
    }
    if (UIManager* director = Game::UI()) director->OnSharePressed();
}
