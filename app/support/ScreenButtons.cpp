// The buttons a player presses between runs.
#include "app/support/ScreenButtons.h"

#include <cstring>

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/services/ads/AdPresenter.h"
#include "ui/ContinueMenu.h"
#include "ui/DUIDialog.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameDialog.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/UIManager.h"

namespace hostsupport {

// Acts as the player from polled screen state, once per frame. Each timed screen has a start time
// that is -1 while it is out of view; this gate stamps it on first sight, clears it when the
// screen goes, and opens once the dwell has passed. Press looks at the ad card first, then at a
// running fade, and only then works through dialogs, the continue offer, the result screens and
// the play screen. Timers and offer flags carry over between calls, while the returned events
// describe a single call.
bool ScreenButtons::Due(bool shown, double& since, double now) const {
    if (!shown) {
        since = -1.0;
        return false;
    }
    if (since < 0.0) since = now;
    // With a dwell of 2 and a first sight at 10.0, 11.9 is too early and 12.0 is due. The tiny
    // addition keeps rounding from costing a frame; a dwell of 0 is due at once.
    return now - since + 1e-9 >= m_dwell;
}

bool ScreenButtons::ParseContinue(const char* text, Continue& out) {
    const struct {
        const char* name;
        Continue value;
    } names[] = {{"none", Continue::Decline},
                 {"coins", Continue::Coins},
                 {"video", Continue::Video},
                 {"skip-ad", Continue::SkipAd}};
    for (const auto& n : names)
        if (text && std::strcmp(text, n.name) == 0) {
            out = n.value;
            return true;
        }
    return false;
}

void ScreenButtons::WatchAd(double now) {
    if (m_adSince < 0.0) m_adSince = now;
    const platform::AdPresenter::Card& card = m_ads->card();
    // Skipping applies only to rewarded cards; with any other card the skipping player also waits
    // until the remaining time is 0.
    const bool skipping = m_onOffer == Continue::SkipAd && card.rewarded;
    // A moment to see the card before the skip; otherwise the close button once the ad has run out.
    if (skipping ? (now - m_adSince >= 1.0 && m_ads->canClose()) : card.remaining <= 0.0f) m_ads->Close();
}

ScreenEvents ScreenButtons::Press(UIManager& ui) {
    ScreenEvents e;
    const double now = ui.nodePtr() ? ui.engine().clock().realtime() : 0.0;
    if (m_ads && m_ads->showing()) {
        // Returning here leaves the other timers as they were, so time spent under an ad counts
        // towards the dwell of a screen still in view afterwards.
        WatchAd(now);
        return e;
    }
    m_adSince = -1.0;
    // A fade in progress is a button already pressed.
    if (ui.fading()) return e;
    Game* game = Game::instance();
    auto* dialog = game ? dynamic_cast<InGameDialog*>(game->platformServices().dialog) : nullptr;
    // Due is false for a null dialog, which guards the call after it.
    if (Due(dialog && dialog->open(), m_dialogSince, now)) dialog->OnSubmitPressed();
    if (ui.rateUsScreen && ui.rateUsScreen->visible()) ui.rateUsScreen->OnLaterPressed();
    if (DynamicUI::DUIDialog* message = DynamicUI::DUIDialog::instance(); message && message->isVisible()) {
        message->HideWithAnimation();
        message->OnOkay();
    }
    const bool offer = ui.continueMenu && ui.continueMenu->visible();
    if (offer) {
        // True only in the first call that finds this offer; the flag set next holds it back until
        // the offer has gone.
        e.offerSeen = !m_offerShown;
        m_offerShown = true;
        if (Due(true, m_offerSince, now)) {
            const bool video = m_onOffer == Continue::Video || m_onOffer == Continue::SkipAd;
            // Too few coins fail this test and, as no video is wanted, end in the cancel branch
            // below.
            if (m_onOffer == Continue::Coins && Game::coins() >= ui.continueMenu->ressurectionPrice) {
                e.continued = true;
                ui.continueMenu->OnPayCoinsPressed();
            } else if (video && !m_videoAsked) {
                // Once per offer: a video that did not pay leaves the offer's timer to run out.
                m_videoAsked = true;
                e.videoAsked = true;
                ui.continueMenu->OnWatchVideoPressed();
            } else if (!video) {
                ui.continueMenu->OnCancelPressed();
            }
        }
    } else {
        m_offerShown = false;
        m_offerSince = -1.0;
        m_videoAsked = false;
    }
    if (Due(ui.levelCompletedScreen && ui.levelCompletedScreen->visible(), m_levelSince, now)) {
        e.levelCompleted = e.runStarted = true;
        ui.levelCompletedScreen->OnNextPressed();
    }
    if (Due(ui.gameOverScreen && ui.gameOverScreen->visible(), m_overSince, now)) {
        e.runStarted = true;
        ui.gameOverScreen->OnRetryPressed();
    }
    PlayScreen* play = ui.playScreen;
    if (Due(play && (play->tapToPlayButton.active || play->continueButton.active), m_tapSince, now)) {
        if (play->tapToPlayButton.active) play->OnTapToPlayPressed();
        if (play->continueButton.active) play->OnContinuePressed();
    }
    return e;
}

} // namespace hostsupport
