// The buttons a player presses between runs.
#include "ScreenButtons.h"

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "ui/ContinueMenu.h"
#include "ui/DUIDialog.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameDialog.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/UIManager.h"

namespace headless {

// `since` holds the time the screen was first seen, or -1 while it is out of view, so each showing
// starts its own wait. With a dwell of 2, a screen first seen at 10.0 is due from 12.0 on, and
// stays due until it is hidden. The small addition absorbs rounding in the subtraction.
bool ScreenButtons::Due(bool shown, double& since, double now) const {
    if (!shown) {
        since = -1.0;
        return false;
    }
    if (since < 0.0) since = now;
    return now - since + 1e-9 >= m_dwell;
}

ScreenEvents ScreenButtons::Press(UIManager& ui) {
    ScreenEvents e;
    const double now = ui.nodePtr() ? ui.engine().clock().realtime() : 0.0;
    // A fade in progress is a button already pressed.
    if (ui.fading()) return e;
    Game* game = Game::instance();
    auto* dialog = game ? dynamic_cast<InGameDialog*>(game->platformServices().dialog) : nullptr;
    // Due is false whenever its first argument is, so `dialog` is not null when it is pressed.
    if (Due(dialog && dialog->open(), m_dialogSince, now)) dialog->OnSubmitPressed();
    // This screen and the message below are closed without waiting for the dwell time.
    if (ui.rateUsScreen && ui.rateUsScreen->visible()) ui.rateUsScreen->OnLaterPressed();
    if (DynamicUI::DUIDialog* message = DynamicUI::DUIDialog::instance(); message && message->isVisible()) {
        message->HideWithAnimation();
        message->OnOkay();
    }
    const bool offer = ui.continueMenu && ui.continueMenu->visible();
    if (offer) {
        // True only on the first call that sees this offer, so an offer that stays up through its
        // dwell counts once.
        e.offerSeen = !m_offerShown;
        m_offerShown = true;
        if (Due(true, m_offerSince, now)) {
            // Having exactly the price is enough; with fewer coins the offer is declined even when
            // paying is wanted.
            if (m_payForContinues && Game::coins() >= ui.continueMenu->ressurectionPrice) {
                e.continued = true;
                ui.continueMenu->OnPayCoinsPressed();
            } else {
                ui.continueMenu->OnCancelPressed();
            }
        }
    } else {
        // Due is not called without an offer, so its timer is reset by hand for the next one.
        m_offerShown = false;
        m_offerSince = -1.0;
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
        // Read after the tap above, so a change the tap makes to this button counts.
        if (play->continueButton.active) play->OnContinuePressed();
    }
    return e;
}

} // namespace headless
