// The game-over screen: the result texts and best score, the banner and interstitial decision, and the ways
// on (retry, play, mode, extra life, level skip, rate us with its coin shower, settings, share).
#pragma once

#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "platform/math/AnimationCurve.h"
#include "ui/UiStubs.h"

struct AdsConfig;
struct RewardNotice;

class GameOverScreen : public platform::Cloneable<GameOverScreen, ScreenPanel> {
public:
    struct Elements {
        UiText scoreText;
        UiText bestText;
        UiButton rateUsButton;
        UiButton earnButton;
        UiButton playButton;
        UiButton shareButton;
        UiButton gameCenterButton;
        // The reward panel shown during the coin shower.
        bool rewardPanel = false;
        bool earnPanel = true;
        UiText rewardText;
    };
    static constexpr int COIN_COUNT = 10;

    bool levelPanel = false;
    bool challengePanel = false;
    UiButton extraLifeButton;
    UiText levelFailedText;
    UiButton skipLevelButton;
    int watchAdReward = 5;
    Elements elements;
    float m_buttonWidth = 53.0f;
    UiButton endlessToggle;
    UiButton giftButton;
    UiButton settingsButton;
    UiButton facebookButton;
    UiButton twitterButton;
    UiButton rateUsIAPButton;
    bool isGiftAnimating = false;
    UiButton challengeButton;
    UiButton unlockButton;
    UiToggle muteToggle;
    UiText coinText;
    // Canvas points of the coin shower: the earn button's picture and the coin counter's icon.
    glm::vec2 giftFrom{0.0f};
    glm::vec2 giftTo{0.0f};
    std::array<glm::vec2, COIN_COUNT> coins{};
    std::array<bool, COIN_COUNT> coinActive{};
    // Easing of each coin's flight to the counter: the share of the way left it covers at its progress.
    platform::AnimationCurve coinCurve = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The ad policy's rule and periods: the configured ones once the ads are set up, the remote ones once
    // they are in (UseAdSettings). A period of 0 or less means never.
    std::string adLogicType = "B";
    int attemptsAdCount = 3;
    int challengeAdCount = 3;
    int levelFailedAdCount = 3;
    void UseAdSettings(const AdsConfig& config);

    using ScreenPanel::Init;
    // Also starts listening to the hub for the rewards of the extra-life and skip-level videos.
    void Init(DynamicUI::DUICanvas* canvas) override;
    void Show() override;

    // Does nothing; the director calls it before a run from the start menu.
    void SetTexts() {}
    void OnSettingsClicked();
    // Another run of the same mode, waiting for the tap to play.
    void OnRetryPressed();
    void OnPlayPressed();
    void OnChallngeModePressed();
    void OnLevelModePressed();
    void OnModePressed();
    void OnExtraLifePressed();
    void OnSkipPressed();
    void OnEarnPressed();
    void OnRateUsPressed();
    void OnReviewCompleted();
    void OnGameCenterPressed();
    void OnSharePressed();
    void OnMuteToggle(bool mute);
    // The ad policy's rewards.
    void OnExtraLifeEarnedSuccessfully();
    void OnSkipEarnedSucsessfully();
    void OnEarnedSucsessfully();

private:
    friend platform::Routine GiftAnimation(GameOverScreen* screen);
    // The hub's word on a rewarded video; only this screen's placements are acted on.
    void OnRewardGranted(const RewardNotice& notice);
    void StartWaitingRun(bool endless);
};
