// Rate-us: when it is due, and its two buttons.
#include "ui/RateUsScreen.h"

#include "ads/AdsService.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/services/SystemBrowser.h"
#include "platform/storage/KeyValueStore.h"
#include "services/CallLog.h"

// Puts each request through a chain of checks and shows the prompt only if they all pass. Pressing
// rate-now stores a flag that stops later requests at the last check; pressing later stores
// nothing.
void RateUsScreen::showRateUsScreen() {
    ++m_showRequests;
    CallLog::Record("RateUsScreen.showRateUsScreen");
    Game* game = Game::instance();
    platform::KeyValueStore* store = Game::store();
    // A period below 1 ends here, which also keeps the modulo below from dividing by zero.
    if (!game || gameSessionCount < 1) return;
    // With a period of 3, session counts 3 and 6 pass while 4 and 5 do not.
    if (game->m_sessionCount % gameSessionCount != 0) return;
    if (!AdsService::IsInternetConnected()) return;
    if (store && store->GetInt(RATED_KEY, 0) != 0) return;
    Show();
}

void RateUsScreen::OnRateNowPressed() {
    platform::Log("rate us");
    if (platform::KeyValueStore* store = Game::store()) {
        store->SetInt(RATED_KEY, 1);
        store->Save();
    }
    Game* game = Game::instance();
    if (platform::SystemBrowser* browser = game ? game->platformServices().browser : nullptr)
        browser->OpenURL(game->storeURL);
    Hide();
}

void RateUsScreen::OnLaterPressed() {
    Hide();
}
