// The buttons a player presses between runs.
#include "ScreenButtons.h"

#include "game/Game.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/UIManager.h"

namespace headless {

ScreenEvents ScreenButtons::Press(UIManager& ui) {
    ScreenEvents e;
    if (ui.continueMenu && ui.continueMenu->visible()) {
        e.offerSeen = !m_offerShown;
        m_offerShown = true;
        if (m_payForContinues && Game::coins() >= ui.continueMenu->ressurectionPrice) {
            e.continued = true;
            ui.continueMenu->OnPayCoinsPressed();
        } else {
            ui.continueMenu->OnCancelPressed();
        }
    } else {
        m_offerShown = false;
    }
    if (ui.levelCompletedScreen && ui.levelCompletedScreen->visible()) {
        e.levelCompleted = e.runStarted = true;
        ui.levelCompletedScreen->OnNextPressed();
    }
    if (ui.gameOverScreen && ui.gameOverScreen->visible()) {
        e.runStarted = true;
        ui.gameOverScreen->OnRetryPressed();
    }
    if (ui.playScreen && ui.playScreen->tapToPlayButton.active) ui.playScreen->OnTapToPlayPressed();
    if (ui.playScreen && ui.playScreen->continueButton.active) ui.playScreen->OnContinuePressed();
    return e;
}

} // namespace headless
