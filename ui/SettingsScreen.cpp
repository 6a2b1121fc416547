// Settings: start-up, back, the links, the mute and calm-motion toggles.
#include "ui/SettingsScreen.h"

#include "ads/AdsService.h"
#include "game/Game.h"
#include "game/MotionSettings.h"
#include "platform/log/Log.h"
#include "platform/services/NativeDialog.h"
#include "platform/services/SystemBrowser.h"
#include "ui/UIManager.h"

namespace {

// Opens the address only when online. Offline, the player gets a dialog, or a log warning if there
// is no Game or no dialog service.
void OpenLink(const std::string& url) {
    Game* game = Game::instance();
    if (!AdsService::IsInternetConnected()) {
        if (platform::NativeDialog* dialog = game ? game->platformServices().dialog : nullptr)
            dialog->ShowSubmit("Connection Error", "Please check your internet connection", "OK",
                               [] { platform::Log("OK"); });
        else
            platform::LogWarning("Connection Error: Please check your internet connection");
        // Returns even when no dialog could be shown, so the browser is never asked to open a page
        // offline.
        return;
    }
    if (platform::SystemBrowser* browser = game ? game->platformServices().browser : nullptr)
        browser->OpenURL(url);
    else
        platform::LogWarning("SettingsScreen: no browser to open %s", url.c_str());
}

} // namespace

void SettingsScreen::Init(DynamicUI::DUICanvas* canvas) {
    DUIPanel::Init(canvas);
    const UserData& data = Game::userData();
    muteToggle.isOn = data.mute;
    reduceMotionToggle.isOn = MotionSettings::reduceMotion();
    // A page already marked as liked or followed gets a disabled button; the flags are read here,
    // at Init, and not again on each press.
    facebookButton.interactable = !data.likedOnFacebook;
    twitterButton.interactable = !data.followedOnTwitter;
    if (UIManager::_isIphoneX) backButtonY = -140.0f;
}

void SettingsScreen::OnBackPressed() {
    Hide();
    // With no panel recorded, the settings just hide and the top menu is left untouched.
    if (!prevPanel) return;
    if (UIManager* director = Game::UI(); director && director->topMenu) director->topMenu->SetActive(true);
    prevPanel->SetActive(true);
}

// With a UIManager the whole change is handed to OnMutePressed; the saved flag is written directly
// only when there is none.
void SettingsScreen::OnMuteToggle(bool mute) {
    if (UIManager* director = Game::UI())
        director->OnMutePressed(mute);
    else
        Game::userData().mute = mute;
}

void SettingsScreen::OnReduceMotionToggle(bool on) {
    MotionSettings::SetReduceMotion(on);
}

void SettingsScreen::OnOstrelPressed() {
    OpenLink(webSite);
}
void SettingsScreen::OnFBPressed() {
    OpenLink(facebookPage);
}
void SettingsScreen::OnTwitterPressed() {
    OpenLink(twitterPage);
}
