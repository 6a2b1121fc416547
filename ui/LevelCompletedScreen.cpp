// Level complete: reporting the level, and the next run built at full black.
#include "ui/LevelCompletedScreen.h"

#include <string>

#include "ads/AdsConfig.h"
#include "ads/AdsService.h"
#include "ads/EveryNth.h"
#include "game/Game.h"
#include "game/MilestoneReports.h"
#include "platform/base/Saturating.h"
#include "platform/log/Log.h"
#include "run/Controller.h"
#include "services/Local.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/UIManager.h"

namespace {

// Leaves a fresh run standing still: the controller is switched off after StartRun, so it ends
// inactive whatever StartRun did with it. PlayScreen::OnTapToPlayPressed switches it on again.
void StartWaitingRun() {
    Game::StartRun();
    if (Controller* c = Game::controller()) c->SetActive(false);
    if (UIManager* director = Game::UI(); director && director->playScreen)
        director->playScreen->ShowTapToPlayButton();
}

// Without a UIManager there is no fade, and the action runs at once, so the next run is still
// built.
void AtFullBlack(UIManager::Action action) {
    if (UIManager* director = Game::UI())
        director->FadeOut(std::move(action), LevelCompletedScreen::NEXT_FADE, 0.0f);
    else
        action();
}

} // namespace

void LevelCompletedScreen::UseAdSettings(const AdsConfig& config) {
    adLogicType = config.adLogicType;
    attemptsAdCount = config.attemptsAdCount;
    levelCompleteAdCount = config.levelCompleteAdCount;
}

void LevelCompletedScreen::Show() {
    ScreenPanel::Show();
    const int level = Game::userData().currentLevel;
    titleText.text = Local::Localize("LEVEL") + " " + std::to_string(level);
    levelText.text = std::to_string(level);
    UIManager* director = Game::UI();
    if (director && director->playScreen) {
        director->playScreen->circle.active = false;
        // Stops a resume count-down too; left running, it would restart the game clock behind this
        // screen.
        director->playScreen->ClearPause();
    }
    // Levels 1 and 2 neither show an ad nor count as an attempt.
    if (level > 2) {
        if (AdsService* ads = AdsService::SharedInstance()) {
            ++ads->attempts;
            // Type "A" goes by the attempts counted on the shared AdsService, any other type by
            // the level number. With attemptsAdCount 3, an ad shown at attempt 3 is named
            // "initial_attempt_interstitial", and one at a later attempt
            // "level_mode_complete_interstitial".
            if (adLogicType == "A") {
                if (EveryNth(ads->attempts, attemptsAdCount))
                    ads->ShowInterstitialWithBackup(ads->attempts == attemptsAdCount
                                                        ? "initial_attempt_interstitial"
                                                        : "level_mode_complete_interstitial");
            } else if (EveryNth(level, levelCompleteAdCount)) {
                ads->ShowInterstitialWithBackup("level_mode_complete_interstitial");
            }
        }
    }
    // The challenge unlock, analytics and attribution of a passed level (from level 3 on).
    MilestoneReports::LevelCompleted(level);
    const int sessions = Game::instance() ? Game::instance()->m_sessionCount : 0;
    platform::Log("Level Complete Session Count %d", sessions);
    if (director && director->rateUsScreen) director->rateUsScreen->showRateUsScreen();
}

void LevelCompletedScreen::OnNextPressed() {
    Hide();
    AtFullBlack([] {
        if (UIManager* director = Game::UI(); director && director->playScreen)
            director->playScreen->DisableMessageText();
        // The level number is read when the fade's action runs, not at the press. The saturating
        // add keeps the largest int from overflowing.
        if (Controller* c = Game::controller())
            c->BuildLevel(platform::SaturatingAdd(Game::userData().currentLevel, 1));
        StartWaitingRun();
    });
}

void LevelCompletedScreen::OnChallengePressed() {
    Hide();
    AtFullBlack([] {
        // Set before the run starts, so StartRun already finds endless mode on.
        Game::userData().endlessMode = true;
        StartWaitingRun();
    });
}
