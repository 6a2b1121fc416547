// Settings screen start-up.
#include "ui/SettingsScreen.h"

#include "game/Game.h"

void SettingsScreen::Init() {
    const UserData& data = Game::userData();
    facebookButton.interactable = !data.likedOnFacebook;
    twitterButton.interactable = !data.followedOnTwitter;
    muteToggle.isOn = data.mute;
}
